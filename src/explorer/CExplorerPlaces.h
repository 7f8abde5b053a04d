#pragma once

#include <wx/string.h>

#include <vector>

namespace Quire::Viewer {

// The places at the top of the explorer's folder tree, as a reader knows
// them (as Windows' tree started at the desktop): the book's folder first,
// then the home folder, mounted media, and the whole computer last, so that
// any folder a request names has a place to be found under.
class CExplorerPlaces {
public:
    struct CPlace {
        wxString m_strPath; // absolute, without a trailing slash but for "/"
        wxString m_strLabel;
    };

    // `mediaRoots` are the folders whose subfolders are mounted media
    // (/media/<user>, /run/media/<user>, /media, /mnt); each place that
    // exists is listed once.
    static std::vector<CPlace> List(const wxString& bookFolder, const wxString& homeFolder,
                                    const std::vector<wxString>& mediaRoots);

    // The places of this desktop for the book in `bookFolder`.
    static std::vector<CPlace> OfDesktop(const wxString& bookFolder);

    // The index of the place `folder` lies in (the first that holds it), or
    // -1 when none does.
    static int PlaceOf(const std::vector<CPlace>& places, const wxString& folder);
};

} // namespace Quire::Viewer
