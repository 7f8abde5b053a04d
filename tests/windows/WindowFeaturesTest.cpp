/*
 * Checks CWindowFeatures::Parse against a table of comma-separated feature strings. The result
 * depends on whether the string names anything: a blank one leaves the three flags on, while a
 * single feature turns off those it doesn't mention.
 */
#include "windows/CWindowFeatures.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowFeaturesTest, ReadsTheFeaturesAsInternetExplorerDid)
{
    const struct {
        const char* features;
        // False for empty or blank-only input; true even when no value is readable, as with
        // "width=abc".
        bool any;
        // -1 marks a value that is absent or rejected, such as -5 or 1234567. An explicit width of
        // 0 stays 0, with no minimum applied.
        int width, height, left, top;
        // A bare name counts as yes, so "resizable" alone gives true, false, false.
        bool resizable, scrollbars, status;
    } cases[] = {
        {"", false, -1, -1, -1, -1, true, true, true},
        {"  ", false, -1, -1, -1, -1, true, true, true},
        {"width=300,height=200,left=50,top=40", true, 300, 200, 50, 40, false, false, false},
        {" WIDTH = 300px , Height=200 ", true, 300, 200, -1, -1, false, false, false},
        {"resizable", true, -1, -1, -1, -1, true, false, false},
        {"resizable=yes,scrollbars=1,status", true, -1, -1, -1, -1, true, true, true},
        {"resizable=no,scrollbars=0,status=yes,toolbar=yes,menubar=yes", true, -1, -1, -1, -1, false, false, true},
        {"width=abc,height=-5,left=1234567,status=no", true, -1, -1, -1, -1, false, false, false},
        {"width=0", true, 0, -1, -1, -1, false, false, false},
    };
    for (const auto& c : cases) {
        const CWindowFeatures features = CWindowFeatures::Parse(wxString::FromUTF8(c.features));
        EXPECT_EQ(features.m_bAny, c.any) << c.features;
        EXPECT_EQ(features.m_nWidth, c.width) << c.features;
        EXPECT_EQ(features.m_nHeight, c.height) << c.features;
        EXPECT_EQ(features.m_nLeft, c.left) << c.features;
        EXPECT_EQ(features.m_nTop, c.top) << c.features;
        EXPECT_EQ(features.m_bResizable, c.resizable) << c.features;
        EXPECT_EQ(features.m_bScrollbars, c.scrollbars) << c.features;
        EXPECT_EQ(features.m_bStatus, c.status) << c.features;
    }
}

} // namespace
