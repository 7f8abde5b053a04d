#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// A new folder under the temporary folder for one fuzz run's files on disk,
// removed when the run exits, so that runs leave nothing behind.
inline std::filesystem::path FuzzScratchFolder(const std::string& prefix)
{
    static std::vector<std::filesystem::path> made;
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    if (made.empty()) {
        std::atexit([] {
            std::error_code error;
            for (const auto& folder : made)
                std::filesystem::remove_all(folder, error);
        });
    }
    made.emplace_back(pattern);
    return made.back();
}
