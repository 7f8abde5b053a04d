#include "reader/CFitZoom.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    const char* name;
    int pageWidth, pageHeight, areaWidth, areaHeight;
    double zoom;
    int left, top, width, height;
};

TEST(FitZoomTest, TheLargestZoomAtWhichThePageShowsWholeCentred)
{
    const FitCase cases[] = {
        {"800 x 600 in a full-HD window's area: the height decides", 800, 600, 1920, 1040, 1040.0 / 600, 266, 0, 1387,
         1040},
        {"1024 x 768 in 1280 x 800", 1024, 768, 1280, 800, 800.0 / 768, 106, 0, 1067, 800},
        {"a wide page: the width decides, centred up and down", 1600, 400, 1920, 1040, 1.2, 0, 280, 1920, 480},
        {"exactly the area", 800, 600, 800, 600, 1.0, 0, 0, 800, 600},
        {"bigger than the area: shrunk", 1024, 768, 800, 600, 600.0 / 768, 0, 0, 800, 600},
        {"tiny: no more than the largest zoom level", 100, 100, 1920, 1040, 3.0, 810, 370, 300, 300},
        {"huge: no less than the smallest, and it scrolls", 4000, 3000, 800, 600, 0.5, 0, 0, 800, 600},
        {"no page yet: the area at 100 %", 0, 0, 1920, 1040, 1.0, 0, 0, 1920, 1040},
        {"no area yet", 800, 600, 0, 0, 1.0, 0, 0, 0, 0},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CFitZoom::CFit fit = CFitZoom::Compute(c.pageWidth, c.pageHeight, c.areaWidth, c.areaHeight);
        EXPECT_NEAR(fit.m_dZoom, c.zoom, 1e-9);
        EXPECT_EQ(fit.m_nLeft, c.left);
        EXPECT_EQ(fit.m_nTop, c.top);
        EXPECT_EQ(fit.m_nWidth, c.width);
        EXPECT_EQ(fit.m_nHeight, c.height);
        // Nothing of the page is cut off: the place holds it at that zoom.
        if (c.pageWidth > 0 && c.areaWidth > 0 && fit.m_dZoom * c.pageWidth <= c.areaWidth) {
            EXPECT_GE(fit.m_nWidth, fit.m_dZoom * c.pageWidth - 1e-6);
            EXPECT_GE(fit.m_nHeight, fit.m_dZoom * c.pageHeight - 1e-6);
        }
    }
}

} // namespace
