#pragma once

#include "browser/CPageExitPlayer.h"

#include <wx/string.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CCookieJar;
class CUserDataStore;

class wxWebView;
class wxWebViewEvent;
typedef struct _WebKitScriptDialog WebKitScriptDialog;
class wxWindow;

// What every browser of the viewer is set up with.
struct CBrowserSettings {
    wxString m_strDefaultCharset;                // for pages that declare none
    wxString m_strDialogCaption;                 // the caption of the book pages' script dialogs
    bool m_bConsoleMessages = false;             // pages' console written out, for authors
    wxString m_strCompatScript;                  // the compatibility layer, for every frame
    std::shared_ptr<CCookieJar> m_pCookies;      // the book pages' cookies, one jar for every window
    std::shared_ptr<CUserDataStore> m_pUserData; // their userData documents, one store for every window
};

// A book page's request for a dialog window: the URL as the engine has it,
// the features text and the JSON text of its arguments (none: undefined),
// or the key under which its opener keeps them.
struct CPageDialogRequest {
    wxString m_strUrl;
    wxString m_strFeatures;
    std::optional<wxString> m_strArguments;
    std::optional<wxString> m_strArgumentsKey;
    // A modal dialog's link to its opener's page: the session it named and
    // the arguments as it encoded them.
    wxString m_strSession;
    wxString m_strArgumentsRef;
};

// A window that the engine asks for because a page opened it: a window of
// `window.open` or a link's new window, or a modeless dialog. The URL is as
// the engine has it; the features text is what the page gave.
struct CScriptWindowRequest {
    enum class EKind { Window, Dialog };
    EKind m_eKind = EKind::Window;
    wxString m_strUrl;
    wxString m_strFeatures;
    std::optional<wxString> m_strArguments; // their JSON text, for the trace
    std::optional<wxString> m_strArgumentsKey;
};

// How a book page is laid out at 100 % (CPageExtentScript).
struct CPageExtent {
    bool m_bFixed = false; // made for a fixed size, not flowing with the window
    int m_nWidth = 0;
    int m_nHeight = 0;
    wxString m_strBackground; // the page's colour, as CSS gives it
};

// Holds one browser and speaks for it: the viewer's logic sees `file://`
// URLs as pages wrote them, while the browser loads every book file through
// the viewer's scheme. The owner wires the hooks it needs.
class CExplorer_viewer {
public:
    enum class ERequests { Served, Ignored };
    // Where the browser's pages run: in the web process of the book's pages
    // (the main window's), or in one of their own, for web addresses.
    enum class EProcess { Book, Own };

    // Creates the browser as a child of `parent`. With `Served`, every frame
    // gets the script that keeps request links out of its address; the first
    // such browser is the main window's, whose process the book's pages share.
    // With an `opener`, the browser is made for a window that the opener's
    // page opened, in the opener's web process.
    bool Create(wxWindow* parent, ERequests requests, const CBrowserSettings& settings,
                EProcess process = EProcess::Book, const CExplorer_viewer* opener = nullptr);
    ~CExplorer_viewer();

    // The browser whose id pages hold in a window handle; null once that
    // browser is gone.
    static CExplorer_viewer* FindWindow(const wxString& windowId);
    const wxString& GetWindowId() const { return m_strWindowId; }

    // Adds a script run at document start in the top frame of every page
    // loaded from now on, and a style sheet for it. The page of a window
    // opened by script runs its opener's user scripts, and asks for these.
    void AddPageScript(const wxString& source);
    void AddPageStyle(const wxString& source);

    wxWebView* GetWebView() const { return m_pWebView; }
    const wxString& GetDialogCaption() const { return m_strDialogCaption; }

    // Loads `url`; a `file://` URL of the book goes through the scheme.
    void Navigate(const wxString& url);

    // The code page of pages that declare none, from their next load on.
    void SetDefaultCharset(const wxString& charset);

    // Before each navigation, with the URL text; true cancels it.
    std::function<bool(const wxString& text)> m_onNavigating;
    // After each finished document, with its URL text.
    std::function<void(const wxString& url)> m_onDocumentComplete;
    std::function<void(const wxString& title)> m_onTitleChanged;
    // When a page opens a new window, with the URL it asks for and the
    // features text of `window.open` (empty for a link's new window); the
    // answer is the browser of the window made, if any.
    std::function<CExplorer_viewer*(const wxString& url, const wxString& features)> m_onNewWindow;
    // How the book page on display is laid out, once loaded and whenever
    // that changes; only for a browser that measures its pages.
    std::function<void(const CPageExtent& extent)> m_onPageExtent;
    // Has every book page of this browser measured from now on.
    void MeasurePages();
    // When a book page asks to close its window.
    std::function<void()> m_onCloseRequested;
    // A book page's modal dialog, run before this returns; the answer is
    // its return value as the dialog's page encoded it for the opener, none
    // for undefined.
    std::function<std::optional<wxString>(const CPageDialogRequest& request)> m_onModalDialog;
    // A book page's modeless dialog; the answer is its browser, if made.
    std::function<CExplorer_viewer*(const CPageDialogRequest& request)> m_onModelessDialog;
    // When a page opens a window that the engine makes beside it: the
    // answer is the browser of the window made, hidden, in this browser's
    // web process and not yet loaded; none refuses the window.
    std::function<CExplorer_viewer*(const CScriptWindowRequest& request)> m_onScriptWindow;
    // When the page of a browser made that way is ready to be shown.
    std::function<void()> m_onReadyToShow;
    // A dialog's page set its returnValue, with the value's JSON text (none:
    // undefined) and, from a modal dialog, the value encoded for its opener.
    std::function<void(const std::optional<wxString>& valueJson, const std::optional<wxString>& valueRef)>
        m_onReturnValue;

    // Answers a prompt that a book page's script waits on for the viewer;
    // false for an ordinary prompt.
    bool AnswerViewerPrompt(const wxString& message, const wxString& request, std::optional<wxString>& answer);

    // A prompt of a modal dialog's opener or page that the viewer answers
    // later, `dialog` being the engine's; false for any other prompt.
    bool TakeModalPrompt(const wxString& message, const wxString& request, WebKitScriptDialog* dialog);

    // A book page's message to the viewer, the JSON text it sent.
    void OnScriptMessage(const std::string& text);

    // The engine asks for the window that a page of this browser opened,
    // loading `engineUrl` into it.
    CExplorer_viewer* MakeScriptWindow(const wxString& engineUrl);

private:
    void OnNavigating(wxWebViewEvent& event);
    void OnLoaded(wxWebViewEvent& event);
    void OnTitleChanged(wxWebViewEvent& event);
    void OnNewWindow(wxWebViewEvent& event);
    void OnWindowAction(const wxString& windowId, const std::string& action);
    bool ShowsBookPage() const;

    static wxString TextOf(const wxString& engineUrl);

    wxWebView* m_pWebView = nullptr;
    bool m_bShowedDocument = false;
    bool m_bMadeForOpener = false;
    std::vector<wxString> m_openedPageScripts;
    std::vector<wxString> m_openedPageStyles;
    wxString m_strDialogCaption;
    std::shared_ptr<CCookieJar> m_pCookies;
    std::shared_ptr<CUserDataStore> m_pUserData;
    wxString m_strWindowId;
    // What the page said of the window it is about to open.
    std::optional<CScriptWindowRequest> m_nextWindow;
    // The exit transitions of the pages shown.
    std::unique_ptr<CPageExitPlayer> m_pExitPlayer;

    static std::map<wxString, CExplorer_viewer*> s_windows;
    static CExplorer_viewer* s_pBookBrowser;
};
