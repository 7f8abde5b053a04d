#pragma once

#include <wx/string.h>

#include <vector>

// The pages a folder holds at its top and one folder down, each by its
// title, for a book whose start page is missing: the reader can still open
// one of them.
class CBookPages {
public:
    struct CPage {
        wxString m_strPath;  // absolute
        wxString m_strTitle; // its <title>, else its file name
    };

    // The pages (".htm", ".html", any letter case) in `folder` and in its
    // folders, top level first, each level in name order; at most `limit`.
    static std::vector<CPage> Find(const wxString& folder, size_t limit = 50);

    // The text of the first <title> in the page's opening bytes; empty when
    // there is none.
    static wxString TitleOf(const wxString& path);
};
