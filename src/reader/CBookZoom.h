#pragma once

#include <wx/string.h>

// The zoom level the reader chose for each book, kept in one file of the
// user's settings and keyed by the book's folder.
class CBookZoom {
public:
    // Keeps the levels in `configFolder`/quire-viewer/zoom.json.
    explicit CBookZoom(const wxString& configFolder);

    // The level remembered for `bookFolder`; the default when there is none
    // or the file cannot be read.
    int Load(const wxString& bookFolder) const;

    // Remembers `percent`, a step of the zoom levels, for `bookFolder`; the
    // file is rewritten whole and private. False when it was not written.
    bool Save(const wxString& bookFolder, int percent) const;

private:
    wxString m_strFolder;
};
