/*
 * Turns a popup request's parameters into a window description and hands it to the host. Execute
 * lets CPopupParameters fill in geometry, caption and flags, then FindTarget settles what the
 * popup's browser loads; OpenPopup is reached only when both succeed. Either failure has shown its
 * message before Execute returns. A temporary page is written only for content that has a query
 * and no host.
 */
#include "commands/CPopupCommand.h"

#include "address/CBookPath.h"
#include "address/CFileUrl.h"
#include "address/CUrlHost.h"
#include "commands/CPopupParameters.h"
#include "commands/CTempPage.h"
#include "commands/IViewerHost.h"
#include "request/CRequest.h"

namespace Quire::Viewer {

namespace {

const wxString TOO_FEW_PARAMETERS =
    wxString::FromUTF8("팝업 요청의 인자가 모자랍니다 (%d개가 필요한데 %d개가 왔습니다).\r\n->%s");
const wxString TEMP_PAGE_NOT_WRITTEN = wxString::FromUTF8("팝업에 보일 임시 페이지를 저장할 수 없습니다.\r\n->%s");

} // namespace

void CPopupCommand::Execute(CRequest* request)
{
    wxArrayString params;
    request->GetParams(params);
    CPopupRequest popup;
    wxString contentReference;
    if (!CPopupParameters::Read(params, popup, contentReference)) {
        m_host.ShowMessage(wxString::Format(TOO_FEW_PARAMETERS, static_cast<int>(CPopupParameters::COUNT),
                                            static_cast<int>(params.size()), request->GetUrl()),
                           EMessageButtons::Ok);
        return;
    }
    if (!FindTarget(contentReference, popup))
        return;
    // The viewer reports a window that could not be made.
    m_host.OpenPopup(popup);
}

bool CPopupCommand::FindTarget(const wxString& contentReference, CPopupRequest& popup)
{
    // An address with a host goes on unchanged, its query and backslashes included.
    if (!CUrlHost::GetHostName(contentReference).empty()) {
        popup.m_strTarget = contentReference;
        return true;
    }
    const wxString pageFolder = m_host.GetPageFolder();
    // Read has already turned "$" into "?", so "a.swf$id=3" needs the temporary page while "a.swf"
    // becomes a file URL.
    if (!contentReference.Contains(wxS("?"))) {
        // A page folder that ends in "/" gives "//" at the join, as on Windows.
        // The folder is a path, the reference a page's URL text.
        popup.m_strTarget =
            CFileUrl::FromPath(CFileUrl::EscapePath(pageFolder) + CBookPath::SEPARATOR + contentReference);
        popup.m_strTarget.Replace(wxS("\\"), wxS("/"));
        return true;
    }
    const wxString cacheFolder = m_host.GetCacheFolder();
    const wxString folder = CTempPage::FolderIn(cacheFolder);
    const wxString path = CTempPage::PathIn(cacheFolder);
    // The empty folder is tested first, because the path joined from it would begin at the
    // separator and lie outside any cache folder.
    if (cacheFolder.empty() || !CTempPage(pageFolder, contentReference).Write(folder, m_host.GetCodePage())) {
        m_host.ShowMessage(wxString::Format(TEMP_PAGE_NOT_WRITTEN, path), EMessageButtons::Ok);
        return false;
    }
    popup.m_strTarget = path;
    popup.m_strTempPage = path;
    return true;
}

} // namespace Quire::Viewer
