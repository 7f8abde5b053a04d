#pragma once

#include "reader/CPageMenu.h"
#include "reader/CReaderZoom.h"
#include "toolkit/CNativeWindow.h"

#include <functional>
#include <memory>

class CFindBar;
class wxKeyEvent;
class wxTopLevelWindow;
class wxWebView;

// The keys the viewer keeps for the person reading, in the main window and
// in popups: Ctrl with plus or minus zooms, Ctrl+0 fits the page to the main
// window (100 % in a popup), Ctrl+F opens the find bar
// and F3 / Shift+F3 (or Enter / Shift+Enter in its field) step through its
// matches, Escape in the bar closes it,
// Ctrl+P prints the page, Alt+Left and Alt+Right walk the browser's history,
// F11 toggles full screen in the main window and Escape leaves it, Ctrl+W
// closes the window and Ctrl+Q the viewer; the mouse's back and forward
// buttons walk the history. Every other key, Enter and Escape among them,
// stays the page's; F1 shows the reader's guide and F10 the window's menu.
class CReaderKeys {
public:
    enum class EWindow { Main, Popup };

    CReaderKeys(wxTopLevelWindow& window, EWindow kind)
        : m_window(window)
        , m_kind(kind)
        , m_zoom(kind == EWindow::Main ? CReaderZoom::EWindow::Main : CReaderZoom::EWindow::Popup)
    {
    }

    // The browser the keys act on, whose context menu offers the same
    // commands; none until it is made.
    void SetBrowser(wxWebView* browser);

    // The window's find bar.
    void SetFindBar(CFindBar* findBar) { m_pFindBar = findBar; }

    // The main window's zoom level is remembered for the book in `bookFolder`.
    void RememberZoomFor(const wxString& bookFolder) { m_zoom.RememberFor(bookFolder); }

    // The window's zoom, which the keys, the page's menu and the window's
    // own controls change.
    CReaderZoom& Zoom() { return m_zoom; }

    // F1: the reader's guide; none in windows that do not offer it.
    std::function<void()> m_onHelp;
    // F10: the window's menu, in windows that have one.
    std::function<void()> m_onMenu;

    // What some of the keys do, for the window's own controls.
    void OpenFind();
    void Print();
    void ToggleFullScreen();
    void ShowShortcuts();

    // The reader's keys, grouped, in the reader's language, as the keyboard
    // shortcuts window (Ctrl+?) shows them.
    static std::vector<CNativeWindow::CShortcutGroup> Shortcuts();

    // True when `event` was one of the reader's keys and has been acted on;
    // the page then does not see it.
    bool Handle(const wxKeyEvent& event);

private:
    bool HandleControlKey(int key);
    bool HandleFindKey(const wxKeyEvent& event);
    bool HandleMouseButton(int button);

    wxTopLevelWindow& m_window;
    EWindow m_kind;
    wxWebView* m_pBrowser = nullptr;
    CReaderZoom m_zoom;
    CFindBar* m_pFindBar = nullptr;
    std::unique_ptr<CPageMenu> m_pPageMenu;
};
