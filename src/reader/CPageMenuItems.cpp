#include "reader/CPageMenuItems.h"

std::vector<CPageMenuItems::EItem> CPageMenuItems::For(const CContext& context)
{
    std::vector<std::vector<EItem>> groups;
    if (context.m_bLink)
        groups.push_back({EItem::OpenLink, EItem::CopyLinkAddress});
    if (context.m_bEditable)
        groups.push_back({EItem::Cut, EItem::Copy, EItem::Paste, EItem::SelectAll});
    else if (context.m_bSelection)
        groups.push_back({EItem::Copy, EItem::SelectAll});
    // The page's own commands only where the click was on the page itself,
    // not on a link or in a field, as a browser's menu keeps them apart.
    if (!context.m_bLink && !context.m_bEditable) {
        std::vector<EItem> history;
        if (context.m_bCanGoBack)
            history.push_back(EItem::Back);
        if (context.m_bCanGoForward)
            history.push_back(EItem::Forward);
        history.push_back(EItem::Reload);
        groups.push_back(history);
        std::vector<EItem> page;
        if (!context.m_bSelection)
            page.push_back(EItem::SelectAll);
        page.push_back(EItem::Find);
        groups.push_back(page);
        std::vector<EItem> zoom = {EItem::ZoomIn, EItem::ZoomOut, EItem::ActualSize};
        if (context.m_bCanFit)
            zoom.push_back(EItem::Fit);
        groups.push_back(zoom);
        groups.push_back({EItem::Print});
    }
    std::vector<EItem> items;
    for (const auto& group : groups) {
        if (!items.empty())
            items.push_back(EItem::Separator);
        items.insert(items.end(), group.begin(), group.end());
    }
    return items;
}
