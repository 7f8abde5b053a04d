#pragma once

#include <wx/string.h>

#include <cstdint>

namespace Quire::Viewer {

// One item of a folder as the explorer lists it. Its size and date need a
// look at the file of their own, which a large folder cannot afford for
// every item at once, so they may still be unknown.
struct CFolderEntry {
    wxString m_strName;
    bool m_bFolder = false;
    bool m_bDetails = false;      // whether the two below are known
    std::uint64_t m_nSize = 0;    // bytes; 0 for folders
    std::int64_t m_nModified = 0; // seconds since the epoch
};

} // namespace Quire::Viewer
