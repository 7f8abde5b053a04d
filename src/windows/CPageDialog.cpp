#include "windows/CPageDialog.h"

#include "address/CBookUrl.h"
#include "address/CFileUrl.h"
#include "browser/CWindowOpenScript.h"
#include "trace/CTrace.h"
#include "windows/CDialogFeatures.h"
#include "windows/CExplore_popup.h"
#include "windows/CViewerHost.h"

#include <wx/display.h>

#include <memory>

using namespace Quire::Viewer;

namespace {

// Scroll bars hidden and scrolling left to the page's script, as IE's
// scroll:no did.
const wxString NO_SCROLL_STYLE = wxS("html { overflow: hidden !important; }");

nlohmann::ordered_json JsonText(const std::optional<wxString>& text)
{
    return text ? nlohmann::ordered_json(TraceText(*text)) : nlohmann::ordered_json();
}

// The dialog's window, hidden; null when it could not be made. With an
// `opener`, the engine loads its page; else it is loading it.
CExplore_popup* Open(wxWindow& owner, const CPageDialogRequest& request, CDialogFeatures::EKind kind,
                     const CBrowserSettings& settings, CViewerHost& host, const CExplorer_viewer* opener)
{
    const CDialogFeatures features = CDialogFeatures::Parse(request.m_strFeatures, kind);
    using EFrame = CExplore_popup::EFrame;
    const wxString url = CBookUrl::FromEngine(request.m_strUrl);
    // The page that runs a modal dialog holds its process until the dialog
    // ends, so that dialog's page runs in a process of its own.
    using EProcess = CExplorer_viewer::EProcess;
    const bool shares = kind == CDialogFeatures::EKind::Modeless && CFileUrl::IsFileUrl(url);
    CExplore_popup* dialog = CExplore_popup::Create(&owner,
                                                    features.m_bResizable ? EFrame::SizingBorder : EFrame::Fixed,
                                                    settings, shares ? EProcess::Book : EProcess::Own, host, opener);
    if (!dialog)
        return nullptr;
    CExplorer_viewer& browser = dialog->GetBrowser();
    std::optional<CWindowOpenScript::CModalSession> session;
    if (!request.m_strSession.empty())
        session = CWindowOpenScript::CModalSession{request.m_strSession, request.m_strArgumentsRef};
    browser.AddPageScript(
        CWindowOpenScript::DialogPageScript(request.m_strArguments, request.m_strArgumentsKey, session));
    if (!features.m_bScroll)
        browser.AddPageStyle(NO_SCROLL_STYLE);
    if (features.m_bStatus)
        dialog->ShowStatusLine();
    // The dialog's caption is its page's title, as IE showed it.
    browser.m_onTitleChanged = [dialog](const wxString& title) { dialog->SetTitle(title); };
    dialog->SetPageAreaSize(wxSize(features.m_nWidth, features.m_nHeight));
    // Centred on the desktop unless placed; without either, near its opener.
    const wxRect desktop = wxDisplay(&owner).GetGeometry();
    const wxSize outer = dialog->GetSize();
    const wxPoint near = owner.GetScreenPosition() + wxPoint(24, 24);
    const int x = features.m_nLeft >= 0 ? features.m_nLeft
                  : features.m_bCenter  ? desktop.x + (desktop.width - outer.x) / 2
                                        : near.x;
    const int y = features.m_nTop >= 0 ? features.m_nTop
                  : features.m_bCenter ? desktop.y + (desktop.height - outer.y) / 2
                                       : near.y;
    dialog->Move(x, y);
    CTrace::Instance().Write({{"event", "page-dialog"},
                              {"modal", kind == CDialogFeatures::EKind::Modal},
                              {"url", TraceText(url)},
                              {"x", x},
                              {"y", y},
                              {"width", features.m_nWidth},
                              {"height", features.m_nHeight},
                              {"resizable", features.m_bResizable},
                              {"scroll", features.m_bScroll},
                              {"status", features.m_bStatus},
                              {"arguments", JsonText(request.m_strArguments)}});
    if (!opener)
        dialog->NavigateTo(url);
    return dialog;
}

std::optional<wxString> RunModal(wxWindow& owner, const CPageDialogRequest& request, const CBrowserSettings& settings,
                                 CViewerHost& host)
{
    CExplore_popup* dialog = Open(owner, request, CDialogFeatures::EKind::Modal, settings, host, nullptr);
    if (!dialog)
        return std::nullopt;
    // The page may still speak while its window is being released.
    auto returnValue = std::make_shared<std::pair<std::optional<wxString>, std::optional<wxString>>>();
    dialog->GetBrowser().m_onReturnValue = [returnValue](const std::optional<wxString>& valueJson,
                                                         const std::optional<wxString>& valueRef) {
        *returnValue = {valueJson, valueRef};
    };
    dialog->RunModal();
    dialog->Destroy();
    CTrace::Instance().Write(
        {{"event", "page-dialog-end"}, {"modal", true}, {"return_value", JsonText(returnValue->first)}});
    return returnValue->second;
}

} // namespace

void CPageDialog::Serve(CExplorer_viewer& browser, wxWindow& owner, const CBrowserSettings& settings, CViewerHost& host)
{
    browser.m_onModalDialog = [&owner, &settings, &host](const CPageDialogRequest& request) {
        return RunModal(owner, request, settings, host);
    };
    // A modeless dialog of a web address, which runs apart.
    browser.m_onModelessDialog = [&owner, &settings, &host](const CPageDialogRequest& request) -> CExplorer_viewer* {
        CExplore_popup* dialog = Open(owner, request, CDialogFeatures::EKind::Modeless, settings, host, nullptr);
        if (!dialog)
            return nullptr;
        dialog->Show();
        return &dialog->GetBrowser();
    };
    // The windows and modeless dialogs that the engine makes beside the page.
    browser.m_onScriptWindow = [&browser, &owner, &settings,
                                &host](const CScriptWindowRequest& request) -> CExplorer_viewer* {
        if (request.m_eKind == CScriptWindowRequest::EKind::Window)
            return host.OpenPageWindow(CBookUrl::FromEngine(request.m_strUrl), request.m_strFeatures, &browser);
        CPageDialogRequest dialogRequest;
        dialogRequest.m_strUrl = request.m_strUrl;
        dialogRequest.m_strFeatures = request.m_strFeatures;
        dialogRequest.m_strArguments = request.m_strArguments;
        dialogRequest.m_strArgumentsKey = request.m_strArgumentsKey;
        CExplore_popup* dialog = Open(owner, dialogRequest, CDialogFeatures::EKind::Modeless, settings, host, &browser);
        if (!dialog)
            return nullptr;
        dialog->GetBrowser().m_onReadyToShow = [dialog] { dialog->Show(); };
        return &dialog->GetBrowser();
    };
}
