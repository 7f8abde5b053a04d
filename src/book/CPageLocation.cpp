#include "book/CPageLocation.h"

#include "address/CFileUrl.h"
#include "address/CPercentEscapes.h"
#include "platform/CFileLookup.h"

using Quire::Viewer::CFileLookup;
using Quire::Viewer::CFileUrl;
using Quire::Viewer::CPercentEscapes;

wxString CPageLocation::ChooseStartPage(const wxString& moduleFolder, const wxString& bookName)
{
    const std::vector<wxString> candidates = StartPageCandidates(moduleFolder, bookName);
    wxString realPath;
    for (const wxString& candidate : candidates) {
        if (CFileLookup::Find(candidate, &realPath))
            return realPath;
    }
    // When nothing is there the browser shows its own error page for the
    // last candidate.
    return candidates[2];
}

std::vector<wxString> CPageLocation::StartPageCandidates(const wxString& moduleFolder, const wxString& bookName)
{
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
    const bool fileUrl = CFileUrl::StripPrefix(url, path);
    if (!fileUrl)
        path = url;
    // The file system is case-sensitive: the extension is found in any case,
    // the folder keeps its own.
    const int extension = path.Lower().Find(wxS(".htm"));
    if (extension == wxNOT_FOUND)
        return false;
    path.Truncate(extension);
    const int last = path.Find('/', true);
    if (last == wxNOT_FOUND)
        return false;
    pageFolder = path.Left(last);
    // The folder is a path on disk: a book in "Book #1 100%" has its page
    // folder so, not as the address escapes it. Escapes that name no path
    // stay as they are.
    if (fileUrl)
        CPercentEscapes::DecodeUtf8(pageFolder, nullptr, pageFolder);
    return true;
}
