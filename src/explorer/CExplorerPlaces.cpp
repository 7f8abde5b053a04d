/*
 * Builds the explorer's list of starting places and finds the one a folder belongs to. List adds
 * the book, the home folder, the media and the root in that order, and PlaceOf relies on it, since
 * it takes the first match and not the longest.
 */
#include "explorer/CExplorerPlaces.h"

#include "explorer/CFolderReader.h"
#include "explorer/CNameOrder.h"

#include <wx/intl.h>
#include <wx/utils.h>

#include <algorithm>

namespace Quire::Viewer {

namespace {

// Keeps a lone "/", so the root never becomes an empty path; "/mnt//" gives "/mnt".
wxString WithoutTrailingSlash(wxString path)
{
    while (path.length() > 1 && path.EndsWith(wxS("/")))
        path.RemoveLast();
    return path;
}

} // namespace

std::vector<CExplorerPlaces::CPlace> CExplorerPlaces::List(const wxString& bookFolder, const wxString& homeFolder,
                                                           const std::vector<wxString>& mediaRoots)
{
    std::vector<CPlace> places;
    // Skips folders that are not found. Paths are compared as found and stripped, so the first
    // label wins for a folder that comes twice.
    auto add = [&places](const wxString& path, const wxString& label) {
        wxString real;
        if (path.empty() || !CFolderReader::FindFolder(path, &real))
            return;
        real = WithoutTrailingSlash(real);
        for (const CPlace& place : places) {
            if (place.m_strPath == real)
                return;
        }
        places.push_back({real, label});
    };
    const wxString book = WithoutTrailingSlash(bookFolder);
    // The slash had to go first, or AfterLast would give an empty label.
    add(book, book == wxS("/") ? book : book.AfterLast('/'));
    add(homeFolder, _("Home"));
    for (const wxString& root : mediaRoots) {
        // Sorted within one root only; the roots keep the order given.
        std::vector<CFolderEntry> media = CFolderReader::Read(root, CFolderReader::EContents::FoldersOnly);
        std::sort(media.begin(), media.end(), [](const CFolderEntry& a, const CFolderEntry& b) {
            return CNameOrder::Compare(a.m_strName, b.m_strName) < 0;
        });
        for (const CFolderEntry& medium : media)
            add(WithoutTrailingSlash(root) + wxS("/") + medium.m_strName, medium.m_strName);
    }
    add(wxS("/"), _("Computer"));
    return places;
}

std::vector<CExplorerPlaces::CPlace> CExplorerPlaces::OfDesktop(const wxString& bookFolder)
{
    // The user's own folders precede "/media", so a medium in "/media/ann" is listed before "ann"
    // itself and PlaceOf finds the medium.
    const wxString user = wxGetUserId();
    return List(bookFolder, wxGetHomeDir(),
                {wxS("/media/") + user, wxS("/run/media/") + user, wxS("/media"), wxS("/mnt")});
}

int CExplorerPlaces::PlaceOf(const std::vector<CPlace>& places, const wxString& folder)
{
    for (size_t i = 0; i < places.size(); ++i) {
        const wxString& path = places[i].m_strPath;
        // The added slash keeps "/mnt/usb2" out of "/mnt/usb". The root needs its own test, as
        // "//" would begin no ordinary path.
        if (path == wxS("/") || folder == path || folder.StartsWith(path + wxS("/")))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace Quire::Viewer
