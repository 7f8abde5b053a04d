#pragma once

#include <wx/string.h>

#include <vector>

// The folder chooser the viewer shows when it was started without a book
// from its installation (a menu, a launcher): the reader picks the book's
// folder, starting at the book read last, with the recent books at hand.
class CBookChooser {
public:
    // Shows the chooser. `recentBooks` are folders, most recent first; those
    // that are gone are left out. False when the reader cancels.
    static bool Choose(const std::vector<wxString>& recentBooks, wxString& folder);
};
