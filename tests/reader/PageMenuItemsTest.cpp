#include "reader/CPageMenuItems.h"

#include <gtest/gtest.h>

namespace {

using EItem = CPageMenuItems::EItem;
using CContext = CPageMenuItems::CContext;

CContext Context(bool link, bool selection, bool editable, bool back, bool forward, bool fit)
{
    CContext context;
    context.m_bLink = link;
    context.m_bSelection = selection;
    context.m_bEditable = editable;
    context.m_bCanGoBack = back;
    context.m_bCanGoForward = forward;
    context.m_bCanFit = fit;
    return context;
}

struct MenuCase {
    const char* name;
    CContext context;
    std::vector<EItem> items;
};

TEST(PageMenuItemsTest, OffersOnlyWhatDoesSomethingWhereTheReaderClicked)
{
    const EItem s = EItem::Separator;
    const MenuCase cases[] = {
        {"a fresh page: no history to walk",
         Context(false, false, false, false, false, true),
         {EItem::Reload, s, EItem::SelectAll, EItem::Find, s, EItem::ZoomIn, EItem::ZoomOut, EItem::ActualSize,
          EItem::Fit, s, EItem::Print}},
        {"a page with history both ways, in a window that does not fit pages",
         Context(false, false, false, true, true, false),
         {EItem::Back, EItem::Forward, EItem::Reload, s, EItem::SelectAll, EItem::Find, s, EItem::ZoomIn,
          EItem::ZoomOut, EItem::ActualSize, s, EItem::Print}},
        {"selected text: copy first, and select all is not offered twice",
         Context(false, true, false, true, false, true),
         {EItem::Copy, EItem::SelectAll, s, EItem::Back, EItem::Reload, s, EItem::Find, s, EItem::ZoomIn,
          EItem::ZoomOut, EItem::ActualSize, EItem::Fit, s, EItem::Print}},
        {"a link: open it or copy its address",
         Context(true, false, false, true, true, true),
         {EItem::OpenLink, EItem::CopyLinkAddress}},
        {"a selected link",
         Context(true, true, false, false, false, true),
         {EItem::OpenLink, EItem::CopyLinkAddress, s, EItem::Copy, EItem::SelectAll}},
        {"a text field: the clipboard's items",
         Context(false, false, true, true, false, true),
         {EItem::Cut, EItem::Copy, EItem::Paste, EItem::SelectAll}},
    };
    for (const MenuCase& menuCase : cases) {
        SCOPED_TRACE(menuCase.name);
        EXPECT_EQ(CPageMenuItems::For(menuCase.context), menuCase.items);
    }
}

} // namespace
