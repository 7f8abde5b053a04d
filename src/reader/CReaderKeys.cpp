/*
 * Decides, before the page sees a key or a mouse button, whether it belongs to the reader, and
 * acts on it if so. SetBrowser installs the filters and builds the page's context menu on the same
 * zoom, find and print commands. Handle tries the find bar's keys first, then the Ctrl
 * combinations, then the single keys; a false result passes the key on to the page. The window's
 * kind settles what a popup lacks: full screen, Ctrl+Q and fitting from the menu.
 */
#include "reader/CReaderKeys.h"

#include "browser/CPagePrinter.h"
#include "reader/CFindBar.h"
#include "toolkit/CNativeWindow.h"
#include "trace/CTrace.h"

#include <wx/intl.h>

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/webview.h>

void CReaderKeys::SetBrowser(wxWebView* browser)
{
    m_pBrowser = browser;
    m_zoom.SetBrowser(browser);
    // Installed even when there is no browser, so keys such as Ctrl+W and F11 work without one.
    // The mouse filter and the menu below act on a page and wait for it.
    CNativeWindow::FilterKeysBeforePage(m_window, [this](const wxKeyEvent& event) { return Handle(event); });
    if (!m_pBrowser)
        return;
    CNativeWindow::FilterMouseButtonsBeforePage(m_window, [this](int button) { return HandleMouseButton(button); });
    CPageMenu::CActions actions;
    // The find bar is looked up when the item is chosen, so SetFindBar may be called after
    // SetBrowser.
    actions.m_onFind = [this] {
        if (m_pFindBar)
            m_pFindBar->Open();
    };
    actions.m_onZoomIn = [this] { m_zoom.ZoomIn(); };
    actions.m_onZoomOut = [this] { m_zoom.ZoomOut(); };
    actions.m_onActualSize = [this] { m_zoom.ActualSize(); };
    // Left empty in a popup, which makes CPageMenu leave out "Fit to Window".
    if (m_kind == EWindow::Main)
        actions.m_onFit = [this] { m_zoom.Fit(); };
    actions.m_onPrint = [this] { CPagePrinter::Print(*m_pBrowser, CPagePrinter::EVia::Menu); };
    m_pPageMenu = std::make_unique<CPageMenu>(*m_pBrowser, std::move(actions));
}

bool CReaderKeys::Handle(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    // The find bar comes before everything else so that Escape closes it first: in full screen
    // with the focus in the bar, one press closes the bar and the next leaves full screen.
    if (HandleFindKey(event))
        return true;
    // Plus is Shift with "=" on many layouts; both count.
    if (modifiers == wxMOD_CONTROL || modifiers == (wxMOD_CONTROL | wxMOD_SHIFT))
        return HandleControlKey(key);
    if (modifiers == wxMOD_ALT && (key == WXK_LEFT || key == WXK_RIGHT)) {
        // The browser's own history: the address keeper has already taken
        // request links out of it, so no command is replayed.
        if (m_pBrowser && key == WXK_LEFT && m_pBrowser->CanGoBack())
            m_pBrowser->GoBack();
        else if (m_pBrowser && key == WXK_RIGHT && m_pBrowser->CanGoForward())
            m_pBrowser->GoForward();
        // Taken even when there is no history to walk or no browser, so the page never sees
        // Alt+Left or Alt+Right.
        return true;
    }
    if (modifiers == wxMOD_NONE && key == WXK_F11 && m_kind == EWindow::Main) {
        ToggleFullScreen();
        return true;
    }
    // Without a callback the key is not taken and goes to the page; F1 below works the same way.
    if (modifiers == wxMOD_NONE && key == WXK_F10 && m_onMenu) {
        m_onMenu();
        return true;
    }
    if (modifiers == wxMOD_NONE && key == WXK_F1 && m_onHelp) {
        m_onHelp();
        return true;
    }
    // A reader who pressed F11 by chance finds the way out GNOME's programs
    // give; outside full screen Escape stays the page's.
    if (modifiers == wxMOD_NONE && key == WXK_ESCAPE && m_window.IsFullScreen()) {
        m_window.ShowFullScreen(false);
        return true;
    }
    return false;
}

bool CReaderKeys::HandleMouseButton(int button)
{
    // The mouse's back and forward buttons walk the history as Alt+Left
    // and Alt+Right do.
    constexpr int BACK_BUTTON = 8;
    constexpr int FORWARD_BUTTON = 9;
    // At either end of the history the button is still taken but does nothing; other buttons go to
    // the page.
    if (!m_pBrowser || (button != BACK_BUTTON && button != FORWARD_BUTTON))
        return false;
    if (button == BACK_BUTTON && m_pBrowser->CanGoBack())
        m_pBrowser->GoBack();
    else if (button == FORWARD_BUTTON && m_pBrowser->CanGoForward())
        m_pBrowser->GoForward();
    return true;
}

bool CReaderKeys::HandleFindKey(const wxKeyEvent& event)
{
    if (!m_pFindBar)
        return false;
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    // With the bar closed, F3 and Shift+F3 both just open it, which searches for the text left in
    // the field; stepping starts with the next press.
    if (key == WXK_F3 && (modifiers == wxMOD_NONE || modifiers == wxMOD_SHIFT)) {
        if (!m_pFindBar->IsOpen())
            m_pFindBar->Open();
        else if (modifiers == wxMOD_SHIFT)
            m_pFindBar->Previous();
        else
            m_pFindBar->Next();
        return true;
    }
    // Enter in the find field goes on to the next match, Shift+Enter back.
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && (modifiers == wxMOD_NONE || modifiers == wxMOD_SHIFT)
        && m_pFindBar->IsOpen() && m_pFindBar->HasFocusInText()) {
        // Only reached with the focus in the text field, so Enter on one of the bar's buttons is
        // left to that button.
        if (modifiers == wxMOD_SHIFT)
            m_pFindBar->Previous();
        else
            m_pFindBar->Next();
        return true;
    }
    // Escape elsewhere stays the page's.
    if (key == WXK_ESCAPE && modifiers == wxMOD_NONE && m_pFindBar->IsOpen() && m_pFindBar->HasFocusInside()) {
        m_pFindBar->Close();
        return true;
    }
    return false;
}

// This list is for display only and is written apart from the handlers, so a key changed in
// Handle, HandleFindKey or HandleControlKey has to be changed here too. The key names are in GTK's
// accelerator notation, where <Primary> stands for Ctrl.
std::vector<CNativeWindow::CShortcutGroup> CReaderKeys::Shortcuts()
{
    return {
        {_("Pages"),
         {{wxS("<Alt>Left"), _("Back")},
          {wxS("<Alt>Right"), _("Forward")},
          {wxS("<Primary>f"), _("Find")},
          {wxS("Return"), _("Next match")},
          {wxS("<Shift>Return"), _("Previous match")},
          {wxS("<Primary>p"), _("Print")}}},
        {_("Zoom"),
         {{wxS("<Primary>plus"), _("Zoom In")},
          {wxS("<Primary>minus"), _("Zoom Out")},
          {wxS("<Primary>0"), _("Fit to Window")}}},
        {_("Window"),
         {{wxS("F10"), _("Menu")},
          {wxS("<Primary>o"), _("Open Another Book…")},
          {wxS("F11"), _("Full screen")},
          {wxS("<Primary>w"), _("Close the window")},
          {wxS("<Primary>q"), _("Quit")},
          {wxS("F1"), _("Help")},
          {wxS("<Primary>question"), _("Keyboard Shortcuts")}}},
    };
}

void CReaderKeys::OpenFind()
{
    if (m_pFindBar)
        m_pFindBar->Open();
}

void CReaderKeys::Print()
{
    if (m_pBrowser)
        CPagePrinter::Print(*m_pBrowser, CPagePrinter::EVia::Menu);
}

void CReaderKeys::ToggleFullScreen()
{
    // Checked here as well as in Handle, because the window's own controls call this directly.
    if (m_kind == EWindow::Main)
        m_window.ShowFullScreen(!m_window.IsFullScreen());
}

void CReaderKeys::ShowShortcuts()
{
    CNativeWindow::ShowShortcuts(m_window, _("Keyboard Shortcuts"), Shortcuts());
    CTrace::Instance().Write({{"event", "shortcuts"}});
}

// Handle sends both Ctrl and Ctrl+Shift here and the modifiers are not looked at again, so
// Ctrl+Shift+F finds just as Ctrl+F does. Letters arrive as capitals, whatever the state of Shift.
bool CReaderKeys::HandleControlKey(int key)
{
    switch (key) {
    case '?':
    // The question mark is Shift with "/" on many layouts, and the key may be reported as either.
    case '/': ShowShortcuts(); return true;
    case 'F':
        if (!m_pFindBar)
            return false;
        m_pFindBar->Open();
        return true;
    case 'W':
        // The window's own close, as its close box.
        m_window.Close();
        return true;
    case 'Q':
        // In a popup Ctrl+Q is not taken, so the page gets it; Ctrl+W closes either kind of
        // window.
        if (m_kind != EWindow::Main)
            return false;
        m_window.Close();
        return true;
    case 'P':
        if (!m_pBrowser)
            return false;
        CPagePrinter::Print(*m_pBrowser, CPagePrinter::EVia::Key);
        return true;
    case '+':
    case '=':
    case WXK_NUMPAD_ADD: m_zoom.ZoomIn(); return true;
    case '-':
    // The underscore is what Shift with minus gives on many layouts, so it zooms out just as "="
    // zooms in.
    case '_':
    case WXK_NUMPAD_SUBTRACT: m_zoom.ZoomOut(); return true;
    case '0':
    case WXK_NUMPAD0: m_zoom.Reset(); return true;
    default: return false;
    }
}
