#pragma once

#include <vector>

// The zoom levels a reader steps through, in per cent, as browsers offer
// them: from 50 % to 300 %, 100 % being the page as its author made it.
class CZoomLevels {
public:
    static constexpr int DEFAULT = 100;

    static const std::vector<int>& Steps();

    // The next step above / below `percent`; the largest / smallest step
    // stays where it is.
    static int Larger(int percent);
    static int Smaller(int percent);

    static bool IsStep(int percent);
};
