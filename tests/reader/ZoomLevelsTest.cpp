/*
 * Checks how `CZoomLevels` moves from a percentage to the next larger or smaller step.
 */
#include "reader/CZoomLevels.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct StepCase {
    int percent;
    int larger;
    int smaller;
};

TEST(ZoomLevelsTest, StepsUpAndDownWithinFiftyToThreeHundred)
{
    // The start need not be a step: 60 goes up to 67 and down to 50. At an end the value stays,
    // and from outside the range both directions give the nearest end.
    const StepCase cases[] = {
        {100, 110, 90},  {50, 67, 50},    {67, 75, 50},
        {300, 300, 250}, {250, 300, 200}, {60, 67, 50}, // between two steps
        {20, 50, 50},                                   // below the range
        {400, 300, 300},                                // above the range
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(CZoomLevels::Larger(c.percent), c.larger);
        EXPECT_EQ(CZoomLevels::Smaller(c.percent), c.smaller);
    }
}

TEST(ZoomLevelsTest, StepsAreAscendingAndHoldTheDefault)
{
    const auto& steps = CZoomLevels::Steps();
    EXPECT_EQ(steps.front(), 50);
    EXPECT_EQ(steps.back(), 300);
    // `is_sorted` also accepts equal neighbours, so a repeated step would pass here.
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_TRUE(CZoomLevels::IsStep(CZoomLevels::DEFAULT));
    EXPECT_FALSE(CZoomLevels::IsStep(101));
}

} // namespace
