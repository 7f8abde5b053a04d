#pragma once

#include <wx/string.h>

// The zoom the reader chose for each book, kept in one file of the user's
// settings and keyed by the book's folder: a level, or pages fitted to the
// window.
class CBookZoom {
public:
    struct CChoice {
        bool m_bFit = true;   // fixed-size pages fitted to the window, others at 100 %
        int m_nPercent = 100; // the level when not fitted

        bool operator==(const CChoice& other) const
        {
            return m_bFit == other.m_bFit && (m_bFit || m_nPercent == other.m_nPercent);
        }
    };

    // Keeps the choices in `configFolder`/quire-viewer/zoom.json.
    explicit CBookZoom(const wxString& configFolder);

    // The choice remembered for `bookFolder`: pages fitted when there is
    // none or the file cannot be read.
    CChoice Load(const wxString& bookFolder) const;

    // Remembers `choice` for `bookFolder` (a level is a step of the zoom
    // levels); the file is rewritten whole and private. False when it was
    // not written.
    bool Save(const wxString& bookFolder, const CChoice& choice) const;

private:
    wxString m_strFolder;
};
