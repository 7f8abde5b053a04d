#pragma once

#include "reader/CReadingPlace.h"

#include <wx/string.h>
#include <wx/timer.h>

#include <optional>

class wxButton;
class wxPanel;
class wxWebView;
class wxWebViewEvent;
class wxWindow;

// Where the reader left off, in the main window: the book page shown last,
// its scroll position and its frames' pages are kept as the reader goes;
// the book still starts at its start page (it sets up frames and state
// there), and a bar at the top then offers "Continue: <title>" for a few
// seconds, or the book goes on there at once when the reader always
// continues.
class CReadingMemory {
public:
    // How long the bar offers to continue.
    static constexpr int OFFER_MS = 10000;
    // How often the place is read while the reader scrolls a page.
    static constexpr int FOLLOW_MS = 3000;

    CReadingMemory(wxWindow& window, wxWebView& browser);
    CReadingMemory(const CReadingMemory&) = delete;
    CReadingMemory& operator=(const CReadingMemory&) = delete;

    // The bar, hidden, for the window to put at its top.
    wxPanel* Bar() const { return m_pBar; }

    // Keeps the place as `file` in `dataFolder` for the book in `bookFolder`;
    // the temporary page `tempPage` is never kept. With `always`, the book
    // goes on where it was left without asking.
    void KeepFor(const wxString& dataFolder, const wxString& bookFolder, const wxString& tempPage, bool always);

    // A document of the main window has loaded.
    void DocumentComplete();
    // The reader closes the window: the place as it stands now is kept.
    // Not from within the engine's own callbacks, where no script runs.
    void Closing();

    static const wxString FILE_NAME;

private:
    void OnScriptResult(wxWebViewEvent& event);
    void Read();
    void Take(const CReadingPlace& place);
    void Offer();
    void HideBar(const char* why);
    void Continue(const char* how);

    wxWindow& m_window;
    wxWebView& m_browser;
    wxPanel* m_pBar = nullptr;
    wxButton* m_pContinue = nullptr;
    wxTimer m_offerTimeout;
    wxTimer m_follow;
    nlohmann::json m_kept;    // the place kept last
    wxString m_strDataFolder; // empty: nothing is kept
    wxString m_strBookFolder;
    wxString m_strTempPage;
    bool m_bAlways = false;
    bool m_bFirstDocument = true;
    std::optional<CReadingPlace> m_left;    // where the reader left off last time
    std::optional<CReadingPlace> m_pending; // continued to, until its page has loaded
    bool m_bPendingShown = false;           // its page has loaded since (it may be the page shown before)
};
