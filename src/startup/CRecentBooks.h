#pragma once

#include <wx/string.h>

#include <vector>

// The books the reader opened last, most recent first, kept in the per-user
// state folder (as "quire-viewer/recent", one folder a line) so that the
// book chooser can offer them.
class CRecentBooks {
public:
    static constexpr size_t MAX_BOOKS = 5;

    // The list kept in `stateFolder`; with an empty folder none is kept.
    explicit CRecentBooks(const wxString& stateFolder);

    // The books' folders, most recent first; none when nothing is kept.
    std::vector<wxString> Load() const;

    // Puts the book's folder first, once, and keeps at most MAX_BOOKS.
    // False when the list could not be written.
    bool Add(const wxString& bookFolder) const;

private:
    wxString m_strFolder; // the viewer's own folder in the state folder
};
