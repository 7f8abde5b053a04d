/*
 * Runs a table of dialog feature strings through CDialogFeatures::Parse and compares the fields of
 * the result with the row's values. The dialog kind is an input too, because an empty string gives
 * status off for Modal but on for Modeless. Rows share no state, so their order is free.
 */
#include "windows/CDialogFeatures.h"

#include <gtest/gtest.h>

namespace {

using EKind = CDialogFeatures::EKind;

TEST(DialogFeaturesTest, ReadsTheFeaturesAsInternetExplorerDid)
{
    // Expected where a size is missing or unreadable: "wide" and "-5px" both fall back to the
    // defaults rather than to the minimum.
    const int w = CDialogFeatures::DEFAULT_WIDTH;
    const int h = CDialogFeatures::DEFAULT_HEIGHT;
    const struct {
        const char* features;
        EKind kind;
        // Sizes are in pixels: 20em gives 320 (16 each), 3in gives 288 (96 each) and 150pt gives
        // 200 (150 * 96 / 72). 2.5cm is about 94, so it is raised to 100, as are 50px and 0. A
        // position of -1 means none was read, while 0 is a real position.
        int width, height, left, top;
        // A bare "scroll", an empty value or "maybe" leaves the flag at its default.
        bool center, resizable, scroll, status;
    } cases[] = {
        {"", EKind::Modal, w, h, -1, -1, true, false, true, false},
        {"", EKind::Modeless, w, h, -1, -1, true, false, true, true},
        {"dialogWidth:300px;dialogHeight:200px;dialogLeft:50px;dialogTop:40px", EKind::Modal, 300, 200, 50, 40, true,
         false, true, false},
        {" DIALOGWIDTH : 320 ; dialogheight=240 ", EKind::Modal, 320, 240, -1, -1, true, false, true, false},
        {"dialogWidth=300px,dialogHeight=200px,resizable=yes", EKind::Modal, 300, 200, -1, -1, true, true, true, false},
        {"dialogWidth:20em;dialogHeight:3in", EKind::Modal, 320, 288, -1, -1, true, false, true, false},
        {"dialogWidth:150pt;dialogHeight:2.5cm", EKind::Modal, 200, 100, -1, -1, true, false, true, false},
        {"dialogWidth:50px;dialogHeight:0", EKind::Modal, 100, 100, -1, -1, true, false, true, false},
        {"center:no;resizable:on;scroll:off;status:1", EKind::Modal, w, h, -1, -1, false, true, false, true},
        {"center:0;status:no", EKind::Modeless, w, h, -1, -1, false, false, true, false},
        {"center:maybe;resizable:;scroll", EKind::Modal, w, h, -1, -1, true, false, true, false},
        {"dialogWidth:wide;dialogHeight:-5px;dialogLeft:12parsecs;dialogTop:123456789", EKind::Modal, w, h, -1, -1,
         true, false, true, false},
        {"dialogLeft:0;dialogTop:0;help:no;edge:sunken;unadorned:yes", EKind::Modal, w, h, 0, 0, true, false, true,
         false},
    };
    for (const auto& c : cases) {
        const CDialogFeatures features = CDialogFeatures::Parse(wxString::FromUTF8(c.features), c.kind);
        // The kind is part of the message because the empty string appears once for each kind.
        const std::string what = std::string(c.features) + (c.kind == EKind::Modal ? " (modal)" : " (modeless)");
        EXPECT_EQ(features.m_nWidth, c.width) << what;
        EXPECT_EQ(features.m_nHeight, c.height) << what;
        EXPECT_EQ(features.m_nLeft, c.left) << what;
        EXPECT_EQ(features.m_nTop, c.top) << what;
        EXPECT_EQ(features.m_bCenter, c.center) << what;
        EXPECT_EQ(features.m_bResizable, c.resizable) << what;
        EXPECT_EQ(features.m_bScroll, c.scroll) << what;
        EXPECT_EQ(features.m_bStatus, c.status) << what;
    }
}

} // namespace
