#pragma once

#include <vector>

// What the page's context menu offers where the reader clicked: only what
// does something there, in the order GNOME's browsers give it.
class CPageMenuItems {
public:
    enum class EItem {
        OpenLink,
        CopyLinkAddress,
        Back,
        Forward,
        Reload,
        Cut,
        Copy,
        Paste,
        SelectAll,
        Find,
        ZoomIn,
        ZoomOut,
        ActualSize,
        Fit,
        Print,
        Separator,
    };

    // Where the menu was asked for, and what the window can do.
    struct CContext {
        bool m_bLink = false;      // on a link
        bool m_bSelection = false; // on selected text
        bool m_bEditable = false;  // in a text field
        bool m_bCanGoBack = false;
        bool m_bCanGoForward = false;
        bool m_bCanFit = false; // the window fits fixed-size pages to itself
    };

    // The items, with separators between groups and none at either end.
    static std::vector<EItem> For(const CContext& context);
};
