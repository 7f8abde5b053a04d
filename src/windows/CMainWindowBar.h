#pragma once

#include "toolkit/CHeaderBar.h"

#include <wx/string.h>

#include <functional>
#include <vector>

class CReaderKeys;
class wxTopLevelWindow;
class wxWebView;

// The main window's header bar: Back and Forward, the zoom in per cent with
// its level's menu (Fit to Window, Actual Size) between − and +, Find, and
// the window's menu (another book, the library, printing, full screen, the
// page's text encoding, keys, help, about, close). It shows what the window's
// keys do, and follows the browser's history and the zoom; each change is
// traced ("header-bar").
class CMainWindowBar {
public:
    // What the menu's commands of the window itself do.
    struct CWindowCommands {
        std::function<void()> m_onOpenBook;
        std::function<void()> m_onLibrary;
        std::function<void()> m_onAbout;
    };

    // The text encodings the menu offers: the value chosen, "auto" for the
    // one of the reader's language.
    struct CEncodings {
        wxString m_strChosen;
        std::function<void(const wxString&)> m_onChoose;
    };

    // Made with the window, before it is shown.
    CMainWindowBar(wxTopLevelWindow& window, wxWebView& browser, CReaderKeys& keys, CWindowCommands commands);

    // Adds the menu's Text Encoding entries; without it the menu has none.
    void OfferEncodings(const CEncodings& encodings);

    // F10: opens or closes the menu.
    void OpenMenu() { m_bar.OpenMenu(); }

    // The value of Text Encoding's first item, the code page of the
    // reader's language.
    static const wxString AUTOMATIC;

private:
    void Build();
    void BuildMenu();
    void UpdateHistory();
    void UpdateZoom();
    void Trace();

    wxTopLevelWindow& m_window;
    wxWebView& m_browser;
    CReaderKeys& m_keys;
    CWindowCommands m_commands;
    CHeaderBar m_bar;
    std::vector<CHeaderBar::CItem> m_encodingItems;
    wxString m_strTraced;
};
