#pragma once

#include "browser/CExplorer_viewer.h"
#include "browser/CWebPage.h"
#include "reader/CReaderKeys.h"
#include "request/CRequestCycle.h"
#include "windows/CViewerHost.h"

#include <wx/dialog.h>
#include <wx/timer.h>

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

    CBookSession& m_session;
    CWebPage m_webPage;
    CExplorer_viewer m_browser;
    CViewerHost m_host;
    CReaderKeys m_readerKeys;
    Quire::Viewer::CRequestNesting m_nesting;
    wxSize m_initialClientSize;
    bool m_bStarted = false;
    wxString m_strStartUrl; // the start page's address in the engine
    wxTimer m_startWithoutMaximise;
};
