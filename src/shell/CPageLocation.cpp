/*
 * Finds the page a book opens with and derives folders from page paths and URLs. One candidate
 * list serves the choice of the start page, the check that one exists and the message naming what
 * was looked for, so the three agree.
 */
#include "shell/CPageLocation.h"

#include "address/CFileUrl.h"
#include "platform/CFileLookup.h"

using Quire::Viewer::CFileLookup;
using Quire::Viewer::CFileUrl;

wxString CPageLocation::ChooseStartPage(const wxString& moduleFolder, const wxString& bookName)
{
    const std::vector<wxString> candidates = StartPageCandidates(moduleFolder, bookName);
    wxString realPath;
    for (const wxString& candidate : candidates) {
        // The path returned is the one the lookup reports, which may differ from the candidate's
        // spelling.
        if (CFileLookup::Find(candidate, &realPath))
            return realPath;
    }
    // When nothing is there the browser shows its own error page for the
    // last candidate.
    return candidates[2];
}

std::vector<wxString> CPageLocation::StartPageCandidates(const wxString& moduleFolder, const wxString& bookName)
{
    // The order is the priority, and ChooseStartPage falls back to index 2, so a change in the
    // number of entries must be matched there.
    return {
        moduleFolder + wxS("intro.htm"),
        moduleFolder + bookName + wxS(".htm"),
        moduleFolder + bookName + wxS("/EBook.htm"),
    };
}

bool CPageLocation::HasStartPage(const wxString& moduleFolder, const wxString& bookName)
{
    for (const wxString& candidate : StartPageCandidates(moduleFolder, bookName)) {
        if (CFileLookup::Find(candidate))
            return true;
    }
    return false;
}

wxString CPageLocation::NoStartPageText(const wxString& moduleFolder, const wxString& bookName)
{
    const std::vector<wxString> candidates = StartPageCandidates(moduleFolder, bookName);
    wxString names;
    for (size_t i = 0; i < candidates.size(); ++i) {
        // For a book named Atlas the list reads "intro.htm, Atlas.htm and Atlas/EBook.htm".
        names += i == 0 ? wxS("") : i + 1 < candidates.size() ? wxS(", ") : wxS(" and ");
        names += candidates[i].Mid(moduleFolder.length());
    }
    return wxS("no start page in ") + moduleFolder + wxS(": looked for ") + names;
}

wxString CPageLocation::FolderOfPath(const wxString& path)
{
    const int last = path.Find('/', true);
    return last == wxNOT_FOUND ? wxString() : path.Left(last + 1);
}

bool CPageLocation::PageFolderFromUrl(const wxString& url, wxString& pageFolder)
{
    wxString path;
    if (!CFileUrl::StripPrefix(url, path))
        path = url;
    // The file system is case-sensitive: the extension is found in any case,
    // the folder keeps its own.
    const int extension = path.Lower().Find(wxS(".htm"));
    if (extension == wxNOT_FOUND)
        return false;
    // Cutting at the first ".htm" also drops the "l" of ".html" and any query or fragment:
    // "/b/Page.HTM#top" becomes "/b/Page", which gives "/b".
    path.Truncate(extension);
    const int last = path.Find('/', true);
    if (last == wxNOT_FOUND)
        return false;
    // Unlike FolderOfPath, the result has no trailing slash; pageFolder is written only on
    // success.
    pageFolder = path.Left(last);
    return true;
}
