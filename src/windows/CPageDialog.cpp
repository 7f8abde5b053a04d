#include "windows/CPageDialog.h"

#include "address/CBookUrl.h"
#include "address/CFileUrl.h"
#include "browser/CWindowOpenScript.h"
#include "trace/CTrace.h"
#include "windows/CDialogFeatures.h"
#include "windows/CExplore_popup.h"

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

// The dialog's window, shown and loading its page; null when it could not
// be made.
CExplore_popup* Open(wxWindow& owner, const CPageDialogRequest& request, CDialogFeatures::EKind kind,
                     const CBrowserSettings& settings)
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
                                                    settings, shares ? EProcess::Book : EProcess::Own);
    if (!dialog)
        return nullptr;
    CExplorer_viewer& browser = dialog->GetBrowser();
    browser.AddPageScript(CWindowOpenScript::DialogPageScript(request.m_strArguments));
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
    dialog->NavigateTo(url);
    return dialog;
}

std::optional<wxString> RunModal(wxWindow& owner, const CPageDialogRequest& request, const CBrowserSettings& settings)
{
    CExplore_popup* dialog = Open(owner, request, CDialogFeatures::EKind::Modal, settings);
    if (!dialog)
        return std::nullopt;
    // The page may still speak while its window is being released.
    auto returnValue = std::make_shared<std::optional<wxString>>();
    dialog->GetBrowser().m_onReturnValue = [returnValue](const std::optional<wxString>& value) {
        *returnValue = value;
    };
    dialog->RunModal();
    dialog->Destroy();
    CTrace::Instance().Write({{"event", "page-dialog-end"}, {"modal", true}, {"return_value", JsonText(*returnValue)}});
    return *returnValue;
}

} // namespace

void CPageDialog::Serve(CExplorer_viewer& browser, wxWindow& owner, const CBrowserSettings& settings)
{
    browser.m_onModalDialog = [&owner, &settings](const CPageDialogRequest& request) {
        return RunModal(owner, request, settings);
    };
    browser.m_onModelessDialog = [&owner, &settings](const CPageDialogRequest& request) -> CExplorer_viewer* {
        CExplore_popup* dialog = Open(owner, request, CDialogFeatures::EKind::Modeless, settings);
        if (!dialog)
            return nullptr;
        dialog->Show();
        return &dialog->GetBrowser();
    };
}
