#pragma once

#include <wx/string.h>

#include <filesystem>
#include <string>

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

    // Whether `path` exists with some of its names on disk in the legacy
    // code page `iconvName` rather than UTF-8, as in books unpacked from old
    // archives; letter case counts as in Find. On success `diskPath`
    // receives the path as the bytes of its names on disk.
    static bool FindInCodePage(const wxString& path, const wxString& iconvName, std::string& diskPath);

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
