#pragma once

#include "library/CLibraryBook.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

// The books the reader opened before, most recent first, kept in the
// per-user state folder as "quire-viewer/library.json". A book joins it
// once its start page has been shown, so folders that failed to open never
// do. A list of recent books kept by earlier viewers ("quire-viewer/recent")
// is taken over the first time.
class CLibraryShelf {
public:
    // At most this many books are kept; the least recent go first.
    static constexpr size_t MAX_BOOKS = 1000;

    // The shelf kept in `stateFolder`; with an empty folder none is kept.
    explicit CLibraryShelf(const wxString& stateFolder);

    // The books, most recent first; none when nothing is kept.
    std::vector<CLibraryBook> Load() const;

    // Puts the book first with its title and the time it was read. False
    // when the shelf could not be written.
    bool Record(const wxString& bookFolder, const wxString& title, std::int64_t when) const;

    // Takes the book off the shelf; what the book saved stays. False when the
    // shelf could not be written.
    bool Remove(const wxString& bookFolder) const;

    // The reader's choice to go on where a book was left without being
    // asked; off until chosen.
    bool ContinuesAlways() const;
    // False when the choice could not be written.
    bool SetContinuesAlways(bool always) const;

private:
    bool Save(const std::vector<CLibraryBook>& books, bool continuesAlways) const;

    wxString m_strFolder; // the viewer's own folder in the state folder
};
