#pragma once

#include "explorer/CFolderEntry.h"

#include <vector>

namespace Quire::Viewer {

// Reads the items of a folder that the desktop shows: names that begin with
// "." and names listed in the folder's ".hidden" file are left out.
class CFolderReader {
public:
    enum class EContents { FoldersOnly, All };

    // The visible items of `folder`, in the file system's order, with their
    // details where telling folders from files needed them anyway. A folder
    // that cannot be read, or is gone, has none; an item that goes while it
    // is read is left out.
    static std::vector<CFolderEntry> Read(const wxString& folder, EContents contents);

    // Looks up the size and date of `entry` of `folder`. False, leaving the
    // entry as it was, when the item is gone.
    static bool ReadDetails(const wxString& folder, CFolderEntry& entry);

    // Whether `path` names a folder, through symbolic links and with letter
    // case ignored as on Windows, where books were made. `realPath`
    // receives the path as it stands on disk.
    static bool FindFolder(const wxString& path, wxString* realPath);
};

} // namespace Quire::Viewer
