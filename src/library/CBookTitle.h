#pragma once

#include <wx/string.h>

// The name the library shows for a book: its start page's title as last
// shown, else the label that a CD's autorun.inf gives the disc, else the
// name of the book's folder.
class CBookTitle {
public:
    static wxString Of(const wxString& shownTitle, const wxString& bookFolder);

    // The label= of the [autorun] section of the autorun.inf in `folder`;
    // empty when there is none.
    static wxString AutorunLabel(const wxString& folder);
};
