/*
 * Carries out what the request cycle and the pages ask for outside the page itself: message boxes,
 * desktop launches, processes, popups, a folder explorer and the exit. A popup asked for by a
 * command and a window opened by a page both pass through MakePopupWindow, which applies the popup
 * limit, then makes, prepares and places the window; showing it and loading its page are left to
 * the caller. The session supplies the folders and the book's name, and the main window is the
 * parent of the boxes and popups. Actions are traced with their outcome, the exit just before it
 * happens.
 */
#include "windows/CViewerHost.h"

#include "address/CBookPath.h"
#include "address/CFileUrl.h"
#include "explorer/CExplorerPlaces.h"
#include "explorer/CFileExplorerDlg.h"
#include "explorer/CFormViewLeft.h"
#include "explorer/CFormViewRight.h"
#include "explorer/CMainFrame.h"
#include "explorer/CShellListCtrl.h"
#include "explorer/CShellTreeCtrl.h"
#include "platform/CDesktopLauncher.h"
#include "platform/RunProcess.h"
#include "trace/CTrace.h"
#include "windows/CExplore_popup.h"
#include "windows/CWindowFeatures.h"

#include <wx/msgdlg.h>

#include <algorithm>

#include <unistd.h>

using namespace Quire::Viewer;

namespace {

const wxString POPUP_NOT_MADE = wxString::FromUTF8("팝업 창을 만들 수 없습니다.");
const wxString TOO_MANY_POPUPS =
    wxString::FromUTF8("팝업 창이 너무 많이 열려 있습니다 (%d개). 몇 개를 닫은 뒤 다시 열어 주세요.");

// Scroll bars hidden and scrolling left to the page's script, as IE's
// scrollbars=no did.
const wxString NO_SCROLLBARS_STYLE = wxS("html { overflow: hidden !important; }");

// Each popup costs a browser of its own (tens of MiB); a page that opens
// them in a loop would otherwise exhaust the desktop. Books open a few.
constexpr size_t MAX_OPEN_POPUPS = 16;

} // namespace

void CViewerHost::CloseMainWindow()
{
    // The main window passes CloseByCommand here, which ends its modal run without closing the
    // document.
    m_closeMainWindow();
}

wxString CViewerHost::GetPageFolder() const
{
    return m_session.m_strPageFolder;
}

wxString CViewerHost::GetModuleFolder() const
{
    return m_session.m_strModuleFolder;
}

wxString CViewerHost::GetCacheFolder() const
{
    return m_session.m_strCacheFolder;
}

wxString CViewerHost::GetCodePage() const
{
    return m_session.m_strCodePage;
}

bool CViewerHost::ReadRegString(ERegistryRoot root, const wxString& keyPath, const wxString& valueName, wxString& text)
{
    // The qualified name reaches the free function; unqualified, the call would find this method
    // again and recurse without end.
    return Quire::Viewer::ReadRegString(root, keyPath, valueName, text);
}

EMessageAnswer CViewerHost::ShowMessage(const wxString& text, EMessageButtons buttons)
{
    // The messages carry Windows line ends; the toolkit wants plain ones.
    wxString shown = text;
    // Only the copy on screen changes; the trace gets the text with the line ends it came with.
    shown.Replace(wxS("\r\n"), wxS("\n"));
    const bool yesNo = buttons == EMessageButtons::YesNo;
    const int answer = wxMessageBox(shown, m_session.m_strBookName,
                                    yesNo ? wxYES_NO | wxICON_QUESTION : wxOK | wxICON_EXCLAMATION, &m_owner);
    // In a yes-no box anything but wxYES counts as No, so consent is never assumed. An Ok box
    // gives Ok however it was closed.
    const EMessageAnswer result = !yesNo            ? EMessageAnswer::Ok
                                  : answer == wxYES ? EMessageAnswer::Yes
                                                    : EMessageAnswer::No;
    CTrace::Instance().Write({{"event", "message"},
                              {"text", TraceText(text)},
                              {"buttons", yesNo ? "yes-no" : "ok"},
                              {"answer", result == EMessageAnswer::Ok    ? "ok"
                                         : result == EMessageAnswer::Yes ? "yes"
                                                                         : "no"}});
    return result;
}

bool CViewerHost::OpenWithDesktop(const wxString& target, EOpenKind kind)
{
    CDesktopLauncher::Outcome outcome;
    switch (kind) {
    case EOpenKind::WebAddress: outcome = CDesktopLauncher::OpenWebAddress(target); break;
    case EOpenKind::BookFile: outcome = CDesktopLauncher::OpenBookFile(target); break;
    case EOpenKind::QuestionBank: outcome = CDesktopLauncher::OpenQuestionBank(target); break;
    }
    // The traced word follows the way the launcher reports, not the kind asked for; "document"
    // stands unless a case below replaces it.
    const char* how = "document";
    switch (outcome.how) {
    case CDesktopLauncher::EHow::Browser: how = "browser"; break;
    case CDesktopLauncher::EHow::Document: how = "document"; break;
    case CDesktopLauncher::EHow::Program: how = "program"; break;
    case CDesktopLauncher::EHow::QuestionBank: how = "question-bank"; break;
    }
    CTrace::Instance().Write(
        {{"event", "open"}, {"target", TraceText(target)}, {"how", how}, {"opened", outcome.opened}});
    return outcome.opened;
}

bool CViewerHost::RunProcess(const wxArrayString& argv, bool wait, unsigned timeoutMs, unsigned* exitCode)
{
    const bool started = Quire::Viewer::RunProcess(argv, wait, timeoutMs, exitCode);
    nlohmann::ordered_json arguments = nlohmann::ordered_json::array();
    for (const wxString& argument : argv)
        arguments.push_back(TraceText(argument));
    // The exit code is read only when the process started, was waited for and the caller gave a
    // place for it. Otherwise the trace holds null, and a null pointer is not followed.
    CTrace::Instance().Write(
        {{"event", "process"},
         {"argv", arguments},
         {"waited", wait},
         {"started", started},
         {"exit_code", started && wait && exitCode ? nlohmann::ordered_json(*exitCode) : nlohmann::ordered_json()}});
    return started;
}

bool CViewerHost::OpenPopup(const CPopupRequest& popup)
{
    CExplore_popup* window = MakePopupWindow(
        popup, [](CExplore_popup& /*made*/) {}, nullptr);
    if (!window)
        return false;
    window->Show();
    // The file URL made from an absolute path is for the trace alone; NavigateTo gets the target
    // as it was given.
    const wxString url = CBookPath::IsAbsolute(popup.m_strTarget) ? CFileUrl::FromPath(popup.m_strTarget)
                                                                  : popup.m_strTarget;
    if (!popup.m_strTempPage.empty())
        CTrace::Instance().Write({{"event", "temp-page"}, {"path", TraceText(popup.m_strTempPage)}});
    TracePopup(popup, url);
    window->NavigateTo(popup.m_strTarget);
    return true;
}

// Returns the browser of the new window, or null when none was made. With an opener the window
// comes back hidden and without a page loaded by this method.
CExplorer_viewer* CViewerHost::OpenPageWindow(const wxString& url, const wxString& features, CExplorer_viewer* opener)
{
    // Centred and of a common size, with a sizing border, unless the page
    // gave its place, size and frame.
    const wxSize screen = wxGetDisplaySize();
    const CWindowFeatures asked = CWindowFeatures::Parse(features);
    CPopupRequest popup;
    // A width or height not above zero and a left or top below zero are replaced. On a 1920 by
    // 1080 screen with nothing given, the window is 800 by 600 at (1920 - 800) / 2 = 560 and (1080
    // - 600) / 2 = 240. A given size is not capped, so a width of 2400 is centred at left -240.
    popup.m_nWidth = asked.m_nWidth > 0 ? asked.m_nWidth : std::min(800, screen.x);
    popup.m_nHeight = asked.m_nHeight > 0 ? asked.m_nHeight : std::min(600, screen.y);
    popup.m_nLeft = asked.m_nLeft >= 0 ? asked.m_nLeft : (screen.x - popup.m_nWidth) / 2;
    popup.m_nTop = asked.m_nTop >= 0 ? asked.m_nTop : (screen.y - popup.m_nHeight) / 2;
    popup.m_bSizingBorder = asked.m_bResizable;
    // With features given, the size is that of the page area and the frame comes on top; without
    // them, it is the size of the whole window.
    popup.m_bClientSize = asked.m_bAny;
    popup.m_strTarget = url;
    // The lambda may hold `asked` by reference, as MakePopupWindow calls it before returning.
    CExplore_popup* window = MakePopupWindow(
        popup,
        [&](CExplore_popup& made) {
            // Our popups have no tool bar or menu bar to hide.
            if (!asked.m_bScrollbars)
                made.GetBrowser().AddPageStyle(NO_SCROLLBARS_STYLE);
            // IE's windows without features had a status bar; ours keep the
            // whole window for the page, as the book's other popups do.
            if (asked.m_bAny && asked.m_bStatus)
                made.ShowStatusLine();
        },
        opener);
    if (!window)
        return nullptr;
    TracePopup(popup, url);
    // IE's own windows took their page's title; a page without one leaves
    // the book's name.
    window->SetTitle(m_session.m_strBookName);
    // Set before any navigation, so the first title is not missed. The book's name is copied in
    // because the handler runs long after this call has returned.
    window->GetBrowser().m_onTitleChanged = [window, bookName = m_session.m_strBookName](const wxString& title) {
        const wxString caption = title.empty() ? bookName : title;
        if (caption == window->GetTitle())
            return;
        window->SetTitle(caption);
        CTrace::Instance().Write({{"event", "window-caption"}, {"text", TraceText(caption)}});
    };
    if (opener) {
        // The window stays hidden until its browser reports that it is ready.
        window->GetBrowser().m_onReadyToShow = [window] { window->Show(); };
    } else {
        window->Show();
        window->NavigateTo(url);
    }
    return &window->GetBrowser();
}

CExplore_popup* CViewerHost::MakePopupWindow(const CPopupRequest& popup,
                                             const std::function<void(CExplore_popup&)>& prepare,
                                             const CExplorer_viewer* opener)
{
    using EFrame = CExplore_popup::EFrame;
    // With 15 popups open a sixteenth is still made; with 16 the next is refused.
    if (CExplore_popup::GetOpenCount() >= MAX_OPEN_POPUPS) {
        // Said once per storm: the reader closes some, and may then be told again.
        if (!m_bToldTooManyPopups) {
            // Set before the box is shown: the box runs an event loop, in which a page may ask for
            // yet another popup and would otherwise stack a second box.
            m_bToldTooManyPopups = true;
            ShowMessage(wxString::Format(TOO_MANY_POPUPS, static_cast<int>(MAX_OPEN_POPUPS)), EMessageButtons::Ok);
        }
        return nullptr;
    }
    // Cleared as soon as there is room, even if the creation below fails.
    m_bToldTooManyPopups = false;
    using EProcess = CExplorer_viewer::EProcess;
    // An absolute path or a file URL counts as a book page; any other target, such as a web
    // address, gets EProcess::Own.
    const bool bookPage = CBookPath::IsAbsolute(popup.m_strTarget) || CFileUrl::IsFileUrl(popup.m_strTarget);
    CExplore_popup* window =
        CExplore_popup::Create(&m_owner, popup.m_bSizingBorder ? EFrame::SizingBorder : EFrame::Fixed,
                               m_browserSettings, bookPage ? EProcess::Book : EProcess::Own, *this, opener);
    if (!window) {
        ShowMessage(POPUP_NOT_MADE, EMessageButtons::Ok);
        return nullptr;
    }
    // Runs before the sizing, so a status line added here is already there when the page area gets
    // its size.
    prepare(*window);
    window->SetTitle(popup.m_strCaption);
    if (popup.m_bClientSize) {
        window->SetPageAreaSize(wxSize(popup.m_nWidth, popup.m_nHeight));
        window->Move(popup.m_nLeft, popup.m_nTop);
    } else {
        // The flag makes -1 a real coordinate; without it wxWidgets would take -1 as "leave as it
        // is" or as a default.
        window->SetSize(popup.m_nLeft, popup.m_nTop, popup.m_nWidth, popup.m_nHeight, wxSIZE_ALLOW_MINUS_ONE);
    }
    if (popup.m_bMaximized)
        window->Maximize(true);
    return window;
}

// Traces the place and size asked for, not what the window manager made of them. For a page's
// window the caption is the request's own, since the book's name is set only afterwards.
void CViewerHost::TracePopup(const CPopupRequest& popup, const wxString& url)
{
    CTrace::Instance().Write({{"event", "popup"},
                              {"caption", TraceText(popup.m_strCaption)},
                              {"x", popup.m_nLeft},
                              {"y", popup.m_nTop},
                              {"width", popup.m_nWidth},
                              {"height", popup.m_nHeight},
                              {"maximized", popup.m_bMaximized},
                              {"sizing_border", popup.m_bSizingBorder},
                              {"url", TraceText(url)}});
}

void CViewerHost::ShowFolder(const wxString& folder)
{
    // The dialog lives on this stack frame and ShowModal keeps the frame alive until it closes, so
    // the handlers below may refer to the locals. None of them may be kept beyond this method.
    CFileExplorerDlg explorer(&m_owner);
    const std::vector<CExplorerPlaces::CPlace> places = CExplorerPlaces::OfDesktop(m_session.m_strModuleFolder);
    if (const CFormViewLeft* left = explorer.GetMainFrame()->GetLeftView())
        left->GetShellTree()->SetPlaces(places);
    explorer.SetFolder(folder);
    // Files opened from the explorer reach the desktop as the book's documents do.
    if (const CFormViewRight* right = explorer.GetMainFrame()->GetRightView())
        right->GetShellList()->m_onOpenFile = [this](const wxString& path) {
            return OpenWithDesktop(path, EOpenKind::BookFile);
        };
    // What the explorer's tree has selected and its list shows.
    const auto panes = [&explorer]() -> nlohmann::ordered_json {
        // Both views are looked up on each call, and a missing one gives an empty folder or 0
        // items.
        const CFormViewLeft* left = explorer.GetMainFrame()->GetLeftView();
        const CFormViewRight* right = explorer.GetMainFrame()->GetRightView();
        return {{"tree_folder", TraceText(left ? left->GetShellTree()->GetSelectedFolder() : wxString())},
                {"list_folder", TraceText(right ? right->GetShellList()->GetListing().GetFolder() : wxString())},
                {"items", right ? right->GetShellList()->GetItemCount() : 0}};
    };
    // Has to be set before ShowModal, which does not return until the explorer is closed.
    explorer.m_onShown = [&] {
        nlohmann::ordered_json event = {{"event", "explorer"},
                                        {"folder", TraceText(folder)},
                                        {"caption", TraceText(explorer.GetTitle())},
                                        {"viewer_enabled", m_owner.IsEnabled()}};
        event.update(panes());
        nlohmann::ordered_json placePaths = nlohmann::ordered_json::array();
        for (const CExplorerPlaces::CPlace& place : places)
            placePaths.push_back(TraceText(place.m_strPath));
        event["places"] = placePaths;
        CTrace::Instance().Write(event);
        // From now on the reader browses.
        if (const CFormViewRight* right = explorer.GetMainFrame()->GetRightView()) {
            // Set only now, so listings made before the explorer was shown bring no
            // "explorer-list" event; the event above covers the first folder. This handler
            // outlives the call of m_onShown, so it may use `panes`, a local of ShowFolder, but
            // not `event` or `right`.
            right->GetShellList()->m_onFolderDisplayed = [&] {
                nlohmann::ordered_json browsed = {{"event", "explorer-list"}};
                browsed.update(panes());
                CTrace::Instance().Write(browsed);
            };
        }
    };
    explorer.ShowModal();
}

void CViewerHost::ExitProcess(int code)
{
    // Written first because _exit ends the process at once: no destructors or exit handlers run,
    // and buffered standard streams are not flushed.
    CTrace::Instance().Write({{"event", "exit"}, {"code", code}});
    ::_exit(code);
}
