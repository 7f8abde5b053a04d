#pragma once

#include "browser/CExplorer_viewer.h"
#include "browser/CWebPage.h"
#include "reader/CReaderKeys.h"
#include "reader/CReadingMemory.h"
#include "request/CRequestCycle.h"
#include "windows/CMainWindowBar.h"
#include "windows/CViewerHost.h"

#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <functional>
#include <memory>

// The main window: a maximised dialog filled by the browser. It shows the
// book's start page, keeps the page folder with the document on display,
// mirrors page titles into its caption and sends every navigation through
// the request cycle.
class CQuireViewerDlg : public wxDialog, private Quire::Viewer::IRequestCycleListener {
public:
    CQuireViewerDlg(CBookSession& session, const CBrowserSettings& browserSettings);
    ~CQuireViewerDlg() override = default;

    // Shows the window, starts the book and runs until the window closes.
    int Run();

    // The request cycle for one navigation text; true when a command ran.
    bool ProcessRequest(const wxString& text);

    // The exit command's close: the run ends without closing the document.
    void CloseByCommand();

    // The library, over the book on display (Ctrl+O); the book the reader
    // picks there opens in a window of its own.
    void ShowLibrary();
    // The chooser of another book, without the library.
    void OpenAnotherBook();

    // Keeps where the reader leaves off in `dataFolder` (the temporary page
    // `tempPage` never counts), and offers to continue there; with
    // `always`, continues at once.
    void KeepReadingPlace(const wxString& dataFolder, const wxString& tempPage, bool always);

    // The start page cannot be shown: the page in its place links to
    // `anotherBook` and `library`, which lead to the two above.
    void OfferWaysOut(const wxString& anotherBook, const wxString& library);

    // The header bar's Text Encoding: `chosen` is the one the book is read
    // in ("auto": the reader's language's); `choose` keeps a choice and
    // gives the browser's name of its code page, in which the page is read
    // again.
    void OfferEncodings(const wxString& chosen, std::function<wxString(const wxString&)> choose);

    // Set by the program: what the two above show, and what is told once
    // the start page has been shown a moment (its title and a picture of it).
    std::function<void()> m_onShowLibrary;
    std::function<void()> m_onOpenAnotherBook;
    std::function<void(const wxString& title, const wxImage& picture)> m_onStartPageShown;

private:
    void OnSizeBeforeStart(wxEvent& event);
    void OnShowBeforeStart(wxShowEvent& event);
    void StartOnce();
    void ChooseStartPage();
    void UpdatePageFolder(const wxString& url);
    void NotifyPage() override;
    void RequestSelected(const wxString& text, Quire::Viewer::ECommandKind kind) override;

    void OnDocumentComplete(const wxString& url);
    void OnTitleChange(const wxString& title);
    CExplorer_viewer* OnNewWindow(const wxString& url, const wxString& features);
    void OnCloseRequested();
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    void TakeStartPagePicture();
    bool TakeWayOut(const wxString& address);
    void ShowAbout();

    CBookSession& m_session;
    CWebPage m_webPage;
    CExplorer_viewer m_browser;
    CViewerHost m_host;
    CReaderKeys m_readerKeys;
    std::unique_ptr<CReadingMemory> m_pReadingMemory;
    std::unique_ptr<CMainWindowBar> m_pBar;
    Quire::Viewer::CRequestNesting m_nesting;
    wxSize m_initialClientSize;
    bool m_bStarted = false;
    wxString m_strStartUrl; // the start page's address in the engine
    wxTimer m_startWithoutMaximise;
    wxTimer m_startPagePicture;
    wxString m_strPageTitle;       // the page's own title, empty where it has none
    wxString m_strAnotherBookLink; // empty: the page has no ways out
    wxString m_strLibraryLink;
};
