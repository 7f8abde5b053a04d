#pragma once

#include <chrono>
#include <thread>

// Whether `condition` becomes true while another process does its part. The
// limit only ends a test that would otherwise hang; no result depends on
// how fast anything runs.
template <typename Condition>
bool Eventually(Condition condition)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
