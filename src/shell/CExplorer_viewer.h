#pragma once

#include <wx/string.h>

#include <functional>

class wxWebView;
class wxWebViewEvent;
class wxWindow;

// What every browser of the viewer is set up with.
struct CBrowserSettings {
    wxString m_strDefaultCharset;    // for pages that declare none
    wxString m_strDialogCaption;     // the caption of the book pages' script dialogs
    bool m_bConsoleMessages = false; // pages' console written out, for authors
    wxString m_strCompatScript;      // the compatibility layer, for every frame
};

// Holds one browser and speaks for it: the viewer's logic sees `file://`
// URLs as pages wrote them, while the browser loads every book file through
// the viewer's scheme. The owner wires the hooks it needs.
class CExplorer_viewer {
public:
    enum class ERequests { Served, Ignored };

    // Creates the browser as a child of `parent`. With `Served`, every frame
    // gets the script that keeps request links out of its address.
    bool Create(wxWindow* parent, ERequests requests, const CBrowserSettings& settings);

    wxWebView* GetWebView() const { return m_pWebView; }
    const wxString& GetDialogCaption() const { return m_strDialogCaption; }

    // Loads `url`; a `file://` URL of the book goes through the scheme.
    void Navigate(const wxString& url);

    // Before each navigation, with the URL text; true cancels it.
    std::function<bool(const wxString& text)> m_onNavigating;
    // After each finished document, with its URL text.
    std::function<void(const wxString& url)> m_onDocumentComplete;
    std::function<void(const wxString& title)> m_onTitleChanged;
    // When a page opens a new window, with the URL it asks for and the
    // features text of `window.open` (empty for a link's new window).
    std::function<void(const wxString& url, const wxString& features)> m_onNewWindow;
    // When a book page asks to close its window.
    std::function<void()> m_onCloseRequested;

private:
    void OnNavigating(wxWebViewEvent& event);
    void OnLoaded(wxWebViewEvent& event);
    void OnTitleChanged(wxWebViewEvent& event);
    void OnNewWindow(wxWebViewEvent& event);
    void OnScriptMessage(wxWebViewEvent& event);
    bool ShowsBookPage() const;

    static wxString TextOf(const wxString& engineUrl);

    wxWebView* m_pWebView = nullptr;
    bool m_bShowedDocument = false;
    wxString m_strDialogCaption;
};
