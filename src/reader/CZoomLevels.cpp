/*
 * Finds the neighbours of a percentage in one fixed list. The lookups are binary searches, so the
 * list must stay in ascending order.
 */
#include "reader/CZoomLevels.h"

#include <algorithm>

const std::vector<int>& CZoomLevels::Steps()
{
    static const std::vector<int> steps{50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
    return steps;
}

int CZoomLevels::Larger(int percent)
{
    const auto& steps = Steps();
    // The first step greater than `percent`: 100 and 105 both give 110.
    const auto next = std::upper_bound(steps.begin(), steps.end(), percent);
    return next == steps.end() ? steps.back() : *next;
}

int CZoomLevels::Smaller(int percent)
{
    const auto& steps = Steps();
    // The first step not below `percent`, then one back: 100 gives 90, 105 gives 100.
    const auto next = std::lower_bound(steps.begin(), steps.end(), percent);
    return next == steps.begin() ? steps.front() : *(next - 1);
}

bool CZoomLevels::IsStep(int percent)
{
    return std::binary_search(Steps().begin(), Steps().end(), percent);
}
