/*
 * Tells whether a request in a page would work, by following the steps of the viewer without
 * opening anything. FindProblem builds the address the browser would pass on, parses it, lets the
 * parser select the command, and then looks in the book's index for what that command needs. It
 * returns true with a filled finding at the first problem. The index is only read, and the paths
 * in the messages are shortened to the book where they lie in it.
 */
#include "tools/CRequestCheck.h"

#include "address/CFileUrl.h"
#include "address/CUrlHost.h"
#include "book/CPageLocation.h"
#include "commands/CPopupParameters.h"
#include "commands/CShellExcuteCommand.h"
#include "commands/IViewerHost.h"
#include "request/CRequest.h"
#include "request/CRequestParser.h"
#include "request/RequestOrigin.h"
#include "tools/CBookIndex.h"

using namespace Quire::Viewer;

namespace {

using ESeverity = CCheckReport::ESeverity;

// A link whose address holds this opens the question bank, a program of
// its own CD, found through the registry and never in the book.
const wxString QUESTION_BANK_MARKER = wxString::FromUTF8("문제은행");

// Sets the severity to Breaks, so a milder one has to be set after this call. The subject is left
// as it is.
void Describe(CCheckReport::CFinding& finding, const std::string& kind, const std::string& detail)
{
    finding.m_eCategory = CCheckReport::ECategory::Request;
    finding.m_eSeverity = ESeverity::Breaks;
    finding.m_strKind = kind;
    finding.m_strDetail = detail;
}

} // namespace

std::string CRequestCheck::NavigationText(const std::string& text, const std::string& page) const
{
    const wxString wxText = wxString::FromUTF8(text);
    // A text with a scheme stands as it is; the browser resolves the others
    // against the page's own address.
    if (!CUrlHost::GetHostName(wxText).empty() || wxText.Lower().StartsWith(wxS("file:")))
        return text;
    const std::string pagePath = m_index.Root() + "/" + page;
    // A fragment follows the page's own address, other text its folder. For the page "a/b.htm",
    // "#app:x" is joined to the path ending in a/b.htm, and "c.htm" to the one ending in a/. Only
    // the path is escaped; the text is appended as written, so its "#" still starts the fragment.
    if (!text.empty() && text[0] == '#')
        return (CFileUrl::FromPath(CFileUrl::EscapePath(wxString::FromUTF8(pagePath))) + wxText).utf8_string();
    const std::string folder = pagePath.substr(0, pagePath.rfind('/'));
    return (CFileUrl::FromPath(CFileUrl::EscapePath(wxString::FromUTF8(folder))) + wxS("/") + wxText).utf8_string();
}

std::string CRequestCheck::Shown(const std::string& path) const
{
    std::string relative;
    return m_index.Relative(path, relative) ? relative : path;
}

bool CRequestCheck::InBook(const std::string& path) const
{
    std::string relative;
    // An empty relative path counts as in the book without a look into the index.
    return m_index.Relative(path, relative) && (relative.empty() || m_index.Find(relative) != nullptr);
}

bool CRequestCheck::FindProblem(const std::string& text, const std::string& page, CCheckReport::CFinding& finding) const
{
    // The subject is set before anything is checked, so it is filled even when the result is
    // false; some cases below add the resolved path.
    finding.m_strSubject = text;
    const wxString navigation = wxString::FromUTF8(NavigationText(text, page));
    CRequest request;
    CRequestParser parser;
    parser.Parse(navigation, &request);
    wxString pageFolder;
    // The fallback keeps the slash: "a/b.htm" gives the folder "a/". A page at the root has no
    // slash, and npos + 1 wraps to 0, which gives an empty folder name.
    if (!CPageLocation::PageFolderFromUrl(navigation, pageFolder))
        pageFolder = wxString::FromUTF8(m_index.Root() + "/" + page.substr(0, page.rfind('/') + 1));
    wxArrayString params;
    request.GetParams(params);
    // Selection looks at the folder a request's path names; one outside
    // the book is reported, not looked at.
    if (!IsForeignRequest(navigation) && !params.empty() && CUrlHost::GetHostName(params[0]).empty()) {
        const std::string path = request.GetPath(pageFolder).utf8_string();
        std::string relative;
        if (!m_index.Relative(path, relative)) {
            Describe(finding, "outside-book", "it names a file or folder outside the book");
            finding.m_strSubject = text + " -> " + path;
            return true;
        }
    }
    // SelectCommand is given the folder only and works on what Parse read above, so the order of
    // the two matters.
    const ECommandKind kind = parser.SelectCommand(pageFolder);

    switch (kind) {
    case ECommandKind::Refused:
        Describe(finding, "refused", "the viewer refuses it: only the book's own pages may ask for services");
        return true;
    case ECommandKind::None:
        Describe(finding, "unknown-command",
                 "no command is called \"" + request.GetCmd().utf8_string() + "\" (letter case counts)");
        return true;
    case ECommandKind::ShellExecute: {
        // A web link needs nothing from the book, so it is passed before its parameters are read
        // as a path.
        if (CShellExcuteCommand::IsWebLink(&request))
            return false;
        if (request.GetUrl().Contains(QUESTION_BANK_MARKER)) {
            Describe(finding, "question-bank", "it opens the question bank, which another CD installs");
            finding.m_eSeverity = ESeverity::Notice;
            return true;
        }
        if (params.empty() || params[0].empty()) {
            Describe(finding, "malformed-parameters", "it names no document to open");
            return true;
        }
        // The viewer opens files only; a folder named with a final "/" is
        // no document.
        const std::string path = request.GetPath(pageFolder).utf8_string();
        std::string relative;
        // Null covers both a path outside the book and one the index does not hold; a folder has
        // an entry but is still a problem.
        const CBookIndex::CEntry* entry = m_index.Relative(path, relative) ? m_index.Find(relative) : nullptr;
        if (entry && !entry->m_bFolder)
            return false;
        Describe(finding, "missing-document",
                 entry ? "it opens a folder as a document, which the viewer does not"
                       : "the document or program it opens is not in the book");
        finding.m_strSubject = text + " -> " + Shown(path);
        return true;
    }
    case ECommandKind::Popup: {
        CPopupRequest popup;
        wxString reference;
        if (!CPopupParameters::Read(params, popup, reference)) {
            Describe(finding, "malformed-parameters",
                     "a popup needs " + std::to_string(CPopupParameters::COUNT) + " parameters, it has "
                         + std::to_string(params.size()));
            return true;
        }
        if (!CUrlHost::GetHostName(reference).empty())
            return false;
        // The popup shows the page the reference names; with a query, a page
        // made for the movie the reference names before it.
        wxString name = reference.BeforeFirst('?').BeforeFirst('#');
        // The index is asked with forward slashes: "pop\a.htm?x=1" loses its query and becomes
        // "pop/a.htm" below the page's folder.
        name.Replace(wxS("\\"), wxS("/"));
        const std::string path = (pageFolder + wxS("/") + name).utf8_string();
        // An empty name is ruled out first, because the path would then be the page's folder,
        // which may well be in the book.
        if (!name.empty() && InBook(path))
            return false;
        Describe(finding, "missing-popup-page", "the page its popup shows is not in the book");
        finding.m_strSubject = text + " -> " + Shown(path);
        return true;
    }
    // These commands need no file of the book, so they end without a problem.
    case ECommandKind::OpenFolder:
    case ECommandKind::Exit:
    case ECommandKind::Update:
    case ECommandKind::Busy: break;
    }
    return false;
}
