#pragma once

#include <wx/string.h>

#include <cstdint>

// One book of the library: a book the reader opened before.
struct CLibraryBook {
    wxString m_strFolder;      // the book's folder, as it was opened
    wxString m_strTitle;       // its start page's title as last shown; empty when it had none
    std::int64_t m_lastRead{}; // when it was last opened, in seconds since 1970; 0 when unknown
};
