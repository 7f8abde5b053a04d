#include "windows/CQuireViewerDlg.h"

#include "address/CAppLink.h"
#include "address/CBookUrl.h"
#include "address/CFileUrl.h"
#include "book/CPageLocation.h"
#include "browser/CViewSnapshot.h"
#include "reader/CFindBar.h"
#include "reader/CPageArea.h"
#include "toolkit/CNativeWindow.h"
#include "trace/CTrace.h"
#include "windows/CAboutBox.h"
#include "windows/CHelpWindow.h"
#include "windows/CPageDialog.h"
#include "windows/CResources.h"

#include <wx/display.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/weakref.h>
#include <wx/webview.h>

#include <utility>

using namespace Quire::Viewer;

namespace {

// What Internet Explorer asked when a page closed its window.
const wxString CLOSE_QUESTION =
    wxString::FromUTF8("현재 보고 있는 웹 페이지에서 창을 닫으려고 합니다.\r\n\r\n이 창을 닫으시겠습니까?");

// How long a shown window waits for the window manager to maximise it.
constexpr int START_WITHOUT_MAXIMISE_MS = 1500;

// How long the start page is shown before the library takes its picture:
// long enough for its movie or its first animation to have drawn.
constexpr int START_PAGE_PICTURE_MS = 1500;
// The picture is small: the library shows it beside the book's title.
constexpr int START_PAGE_PICTURE_WIDTH = 256;

} // namespace

CQuireViewerDlg::CQuireViewerDlg(CBookSession& session, const CBrowserSettings& browserSettings)
    : wxDialog(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX)
    , m_session(session)
    , m_host(session, browserSettings, *this, [this] { CloseByCommand(); })
    , m_readerKeys(*this, CReaderKeys::EWindow::Main)
{
    // An application window rather than a transient dialog: it has a task
    // bar entry and the window manager lets it be maximised.
    CNativeWindow::MakeApplicationWindow(*this);
    SetSize(ConvertDialogToPixels(wxSize(325, 202)));
    CentreOnScreen();
    SetIcons(CResources::ApplicationIcon());
    SetTitle(m_session.m_strBookName);

    // The page area holds the browser, which a page laid out for a fixed
    // size leaves room around once fitted to the window.
    auto* pageArea = new CPageArea(this);
    if (!m_browser.Create(pageArea, CExplorer_viewer::ERequests::Served, browserSettings))
        wxLogFatalError(_("The web browser could not be created."));
    pageArea->SetPage(m_browser.GetWebView());
    m_readerKeys.Zoom().SetPageArea(pageArea);
    m_browser.MeasurePages();
    m_browser.m_onPageExtent = [this](const CPageExtent& extent) { m_readerKeys.Zoom().SetPageExtent(extent); };
    m_readerKeys.m_onHelp = [this] { CHelpWindow::Show(this); };
    m_readerKeys.SetBrowser(m_browser.GetWebView());
    m_readerKeys.RememberZoomFor(m_session.m_strModuleFolder);
    // The title bar is set before the window is first shown.
    m_pBar = std::make_unique<CMainWindowBar>(*this, *m_browser.GetWebView(), m_readerKeys,
                                              CMainWindowBar::CWindowCommands{[this] { OpenAnotherBook(); },
                                                                              [this] { ShowLibrary(); },
                                                                              [this] { ShowAbout(); }});
#ifdef __WXGTK__
    // The window draws its own title bar and the window manager no frame:
    // wxGTK is told so too, or it would wait for a frame's size before the
    // first show and file the frameless window's zero size as that of every
    // framed window, and popups would then lose the place they ask for.
    m_gdkDecor = 0;
    m_deferShow = false;
#endif
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_pReadingMemory = std::make_unique<CReadingMemory>(*this, *m_browser.GetWebView());
    sizer->Add(m_pReadingMemory->Bar(), 0, wxEXPAND);
    sizer->Add(pageArea, 1, wxEXPAND);
    auto* findBar = new CFindBar(this, *m_browser.GetWebView());
    sizer->Add(findBar, 0, wxEXPAND);
    m_readerKeys.SetFindBar(findBar);
    SetSizer(sizer);

    m_browser.m_onNavigating = [this](const wxString& text) { return TakeWayOut(text) || ProcessRequest(text); };
    m_browser.m_onDocumentComplete = [this](const wxString& url) { OnDocumentComplete(url); };
    m_browser.m_onTitleChanged = [this](const wxString& title) { OnTitleChange(title); };
    m_browser.m_onNewWindow = [this](const wxString& url, const wxString& features) {
        return OnNewWindow(url, features);
    };
    m_browser.m_onCloseRequested = [this] { OnCloseRequested(); };
    CPageDialog::Serve(m_browser, *this, browserSettings, m_host);
    m_webPage.m_onCallFinished = [](bool called, const wxString& lastError) {
        CTrace::Instance().Write(
            {{"event", "notify"},
             {"ok", called},
             {"error", called ? nlohmann::ordered_json() : nlohmann::ordered_json(TraceText(lastError))}});
    };

    Bind(wxEVT_CHAR_HOOK, &CQuireViewerDlg::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CQuireViewerDlg::OnClose, this);
    m_startPagePicture.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { TakeStartPagePicture(); });
}

int CQuireViewerDlg::Run()
{
    Maximize(true);
    // The start page is loaded once the window has its maximised size: a page
    // that lays itself out or centres itself at load would otherwise see the
    // few pixels the window has before the window manager maximises it.
    m_initialClientSize = GetClientSize();
    Bind(wxEVT_SIZE, &CQuireViewerDlg::OnSizeBeforeStart, this);
    Bind(wxEVT_MAXIMIZE, &CQuireViewerDlg::OnSizeBeforeStart, this);
    Bind(wxEVT_SHOW, &CQuireViewerDlg::OnShowBeforeStart, this);
    m_startWithoutMaximise.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { StartOnce(); });
    ChooseStartPage();
    ProcessRequest(wxString());
    // The toolkit's modal grab would keep input from every other window of
    // the viewer; a modal run on Windows blocked none of the popups it owns.
    // The run stays modal, the grab goes once it has begun.
    CallAfter([this] { CNativeWindow::ReleaseModalGrab(*this); });
    return ShowModal();
}

void CQuireViewerDlg::OnSizeBeforeStart(wxEvent& event)
{
    event.Skip();
    // The window manager may tell the state and the size in either order.
    if (IsShown() && IsMaximized() && GetClientSize() != m_initialClientSize)
        StartOnce();
}

void CQuireViewerDlg::OnShowBeforeStart(wxShowEvent& event)
{
    event.Skip();
    // A desktop whose window manager does not maximise gets the page at the
    // window's size after a moment.
    if (event.IsShown() && !m_bStarted)
        m_startWithoutMaximise.StartOnce(START_WITHOUT_MAXIMISE_MS);
}

void CQuireViewerDlg::StartOnce()
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    m_startWithoutMaximise.Stop();
    Unbind(wxEVT_SIZE, &CQuireViewerDlg::OnSizeBeforeStart, this);
    Unbind(wxEVT_MAXIMIZE, &CQuireViewerDlg::OnSizeBeforeStart, this);
    Unbind(wxEVT_SHOW, &CQuireViewerDlg::OnShowBeforeStart, this);
    // After the size event's own layout, which gives the browser its size.
    CallAfter([this] { m_browser.Navigate(m_strStartUrl); });
}

// The start page and its folder are settled before the start-up request
// cycle, as the page is; only its loading waits for the window's size.
void CQuireViewerDlg::ChooseStartPage()
{
    const wxString startPage = CPageLocation::ChooseStartPage(m_session.m_strModuleFolder, m_session.m_strBookName);
    m_session.m_strPageFolder = CPageLocation::FolderOfPath(startPage);
    const wxString url = CFileUrl::FromPath(startPage);
    CTrace::Instance().Write({{"event", "start"},
                              {"module_folder", TraceText(m_session.m_strModuleFolder)},
                              {"book_name", TraceText(m_session.m_strBookName)},
                              {"start_page", TraceText(startPage)},
                              {"url", TraceText(url)}});
    m_strStartUrl = CBookUrl::EngineUrlOfPath(startPage);
}

bool CQuireViewerDlg::ProcessRequest(const wxString& text)
{
    CRequestCycle cycle(m_host, *this, m_nesting);
    return cycle.Run(text);
}

void CQuireViewerDlg::NotifyPage()
{
    if (!m_webPage.HasDocument())
        return;
    wxArrayString arguments;
    arguments.Add(wxS("notify"));
    arguments.Add(wxS("app"));
    m_webPage.CallScriptFunction(wxS("CmdFromApp"), arguments);
}

void CQuireViewerDlg::RequestSelected(const wxString& text, ECommandKind kind)
{
    CTrace::Instance().Write(
        {{"event", "request"}, {"text", TraceText(text)}, {"command", TraceText(CommandKindName(kind))}});
}

void CQuireViewerDlg::UpdatePageFolder(const wxString& url)
{
    CPageLocation::PageFolderFromUrl(url, m_session.m_strPageFolder);
}

void CQuireViewerDlg::OnDocumentComplete(const wxString& url)
{
    UpdatePageFolder(url);
    // Only the book's pages are measured; any other page flows.
    if (!CFileUrl::IsFileUrl(url))
        m_readerKeys.Zoom().SetPageExtent(CPageExtent());
    CTrace::Instance().Write(
        {{"event", "document"}, {"url", TraceText(url)}, {"page_folder", TraceText(m_session.m_strPageFolder)}});
    m_webPage.AttachDocument(m_browser.GetWebView());
    NotifyPage();
    m_pReadingMemory->DocumentComplete();
    // Once, for the start page's first document (a frame's, when it has frames).
    if (m_onStartPageShown && !m_startPagePicture.IsRunning())
        m_startPagePicture.StartOnce(START_PAGE_PICTURE_MS);
}

void CQuireViewerDlg::TakeStartPagePicture()
{
    std::function<void(const wxString&, const wxImage&)> told = std::move(m_onStartPageShown);
    m_onStartPageShown = nullptr;
    if (!told)
        return;
    const wxWeakRef<CQuireViewerDlg> window(this);
    CViewSnapshot::Take(*m_browser.GetWebView(), START_PAGE_PICTURE_WIDTH, [window, told](const wxImage& picture) {
        if (window)
            told(window->m_strPageTitle, picture);
    });
}

void CQuireViewerDlg::KeepReadingPlace(const wxString& dataFolder, const wxString& tempPage, bool always)
{
    m_pReadingMemory->KeepFor(dataFolder, m_session.m_strModuleFolder, tempPage, always);
}

void CQuireViewerDlg::OfferWaysOut(const wxString& anotherBook, const wxString& library)
{
    m_strAnotherBookLink = anotherBook;
    m_strLibraryLink = library;
}

bool CQuireViewerDlg::TakeWayOut(const wxString& address)
{
    if (m_strAnotherBookLink.empty() || (address != m_strAnotherBookLink && address != m_strLibraryLink))
        return false;
    // After the navigation's veto: the chooser and the library run loops of
    // their own.
    if (address == m_strAnotherBookLink)
        CallAfter([this] { OpenAnotherBook(); });
    else
        CallAfter([this] { ShowLibrary(); });
    return true;
}

void CQuireViewerDlg::ShowLibrary()
{
    if (m_onShowLibrary)
        m_onShowLibrary();
}

void CQuireViewerDlg::OpenAnotherBook()
{
    if (m_onOpenAnotherBook)
        m_onOpenAnotherBook();
}

void CQuireViewerDlg::OfferEncodings(const wxString& chosen, std::function<wxString(const wxString&)> choose)
{
    m_pBar->OfferEncodings({chosen, [this, choose = std::move(choose)](const wxString& value) {
                                const wxString charset = choose(value);
                                CTrace::Instance().Write({{"event", "encoding"},
                                                          {"chosen", TraceText(value)},
                                                          {"charset", TraceText(charset)}});
                                m_browser.SetDefaultCharset(charset);
                                m_browser.GetWebView()->Reload();
                            }});
}

void CQuireViewerDlg::ShowAbout()
{
    CAboutBox::Show(*this);
}

void CQuireViewerDlg::OnTitleChange(const wxString& title)
{
    // Titles that look like links leave the caption as it is.
    for (const wxString& link :
         {CAppLink::MARKER + wxS("link"), wxString(wxS("http://")), wxString(wxS("undefined")), wxString(wxS("#"))}) {
        if (title.Contains(link))
            return;
    }
    m_strPageTitle = title;
    // A page without a title leaves the book's name, not a window without one.
    const wxString caption = title.empty() ? m_session.m_strBookName : title;
    if (caption == GetTitle())
        return;
    SetTitle(caption);
    CTrace::Instance().Write({{"event", "caption"}, {"text", TraceText(caption)}});
}

CExplorer_viewer* CQuireViewerDlg::OnNewWindow(const wxString& url, const wxString& features)
{
    // A link's new window, or a window of a web address, runs apart from the
    // page that opened it.
    return m_host.OpenPageWindow(url, features, nullptr);
}

void CQuireViewerDlg::OnCloseRequested()
{
    if (m_host.ShowMessage(CLOSE_QUESTION, EMessageButtons::YesNo) == EMessageAnswer::Yes)
        Close();
}

void CQuireViewerDlg::OnCharHook(wxKeyEvent& event)
{
    if (event.GetModifiers() == wxMOD_CONTROL && event.GetKeyCode() == 'O') {
        OpenAnotherBook();
        return;
    }
    if (m_readerKeys.Handle(event))
        return;
    // Enter and Escape belong to the page: the dialog neither takes Enter as
    // its default button nor closes on Escape.
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER
        || event.GetKeyCode() == WXK_ESCAPE) {
        event.DoAllowNextEvent();
        return;
    }
    event.Skip();
}

void CQuireViewerDlg::OnClose(wxCloseEvent& /*event*/)
{
    // Closed by the user (close box, window menu, Alt+F4): the document is
    // closed first, once the place it shows is kept.
    m_pReadingMemory->Closing();
    if (m_webPage.HasDocument())
        m_webPage.CloseDocument();
    EndModal(wxID_CANCEL);
}

void CQuireViewerDlg::CloseByCommand()
{
    // The command runs inside the engine's navigation: no script can run
    // now, and the place kept last stands.
    if (IsModal())
        EndModal(wxID_CANCEL);
}
