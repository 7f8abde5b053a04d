#pragma once

#include <wx/string.h>

#include <filesystem>

namespace Quire::Viewer {

// Finds book files as Windows did: books were made on a file system that
// ignores letter case, so a name that differs from the file's only in case
// still finds it. Paths are UTF-8 on disk, whatever the locale.
class CFileLookup {
public:
    // Whether `path` exists, as written or with other letter case in any of
    // its components. On success `realPath` (when given) receives the path
    // with the names as they stand on disk.
    static bool Find(const wxString& path, wxString* realPath = nullptr);

    // Whether any entry that the last component of `pattern` matches (with
    // the wildcards "*" and "?", letter case ignored) is a folder. A pattern
    // ending in a separator matches nothing.
    static bool AnyFolderMatches(const wxString& pattern);

    // `name` with letter case folded the Unicode way, whatever the locale.
    static wxString FoldCase(const wxString& name);

    static std::filesystem::path ToFsPath(const wxString& path);
    static wxString FromFsPath(const std::filesystem::path& path);
};

} // namespace Quire::Viewer
