#pragma once

#include "reader/CPageMenuItems.h"

#include <functional>

class wxWebView;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitContextMenu WebKitContextMenu;
typedef struct _WebKitHitTestResult WebKitHitTestResult;
typedef union _GdkEvent GdkEvent;

// The page's context menu, the viewer's own in place of the engine's: the
// items CPageMenuItems chooses, in the reader's language. A page that keeps
// the menu to itself (a movie's player, a page cancelling `contextmenu`)
// keeps it: the engine asks for no menu then.
class CPageMenu {
public:
    // What the viewer's own items do; the browser's (history, clipboard,
    // links) are the engine's.
    struct CActions {
        std::function<void()> m_onFind;
        std::function<void()> m_onZoomIn;
        std::function<void()> m_onZoomOut;
        std::function<void()> m_onActualSize;
        std::function<void()> m_onFit; // none: the window does not fit pages
        std::function<void()> m_onPrint;
    };

    CPageMenu(wxWebView& browser, CActions actions);
    ~CPageMenu();
    CPageMenu(const CPageMenu&) = delete;
    CPageMenu& operator=(const CPageMenu&) = delete;

private:
    static int OnContextMenu(WebKitWebView* view, WebKitContextMenu* menu, GdkEvent* event, WebKitHitTestResult* hit,
                             CPageMenu* self);
    void Run(CPageMenuItems::EItem item) const;

    WebKitWebView* m_pView;
    CActions m_actions;
};
