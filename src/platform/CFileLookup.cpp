#include "platform/CFileLookup.h"

#include <wx/filefn.h>
#include <wx/tokenzr.h>

#include <glib.h>

#include <algorithm>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace Quire::Viewer {

namespace {

bool Exists(const wxString& path)
{
    std::error_code error;
    return fs::exists(CFileLookup::ToFsPath(path), error);
}

// The entries of `folder` whose names `accept` takes, sorted so that the
// choice among several matches does not depend on the directory's order.
template <typename Accept>
std::vector<wxString> EntriesOf(const wxString& folder, Accept accept)
{
    std::vector<wxString> names;
    std::error_code error;
    fs::directory_iterator it(CFileLookup::ToFsPath(folder.empty() ? wxString(wxS(".")) : folder), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const wxString name = CFileLookup::FromFsPath(it->path().filename());
        if (!name.empty() && accept(name))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

wxString Join(const wxString& folder, const wxString& name)
{
    if (folder.empty())
        return name;
    return folder.EndsWith(wxS("/")) ? folder + name : folder + wxS("/") + name;
}

} // namespace

fs::path CFileLookup::ToFsPath(const wxString& path)
{
    return fs::u8path(path.utf8_string());
}

wxString CFileLookup::FromFsPath(const fs::path& path)
{
    return wxString::FromUTF8(path.u8string());
}

wxString CFileLookup::FoldCase(const wxString& name)
{
    const std::string utf8 = name.utf8_string();
    gchar* folded = g_utf8_casefold(utf8.c_str(), static_cast<gssize>(utf8.size()));
    const wxString result = wxString::FromUTF8(folded);
    g_free(folded);
    return result;
}

bool CFileLookup::Find(const wxString& path, wxString* realPath)
{
    if (Exists(path)) {
        if (realPath)
            *realPath = path;
        return true;
    }
    // Walk the components from the start, keeping each that exists as written
    // and replacing one that does not by its only-in-case twin. Empty
    // components (a leading or doubled separator) stay, so the text keeps its
    // shape.
    const wxArrayString parts = wxSplit(path, '/', '\0');
    wxString foldedPart;
    wxString resolved;
    for (size_t i = 0; i < parts.size(); ++i) {
        const wxString& part = parts[i];
        const wxString prefix = i == 0 ? wxString() : resolved + wxS("/");
        if (part.empty() || part == wxS(".") || part == wxS("..") || Exists(prefix + part)) {
            resolved = prefix + part;
            continue;
        }
        foldedPart = FoldCase(part);
        const auto twins = EntriesOf(resolved.empty() && i > 0 ? wxString(wxS("/")) : resolved,
                                     [&](const wxString& name) { return FoldCase(name) == foldedPart; });
        if (twins.empty())
            return false;
        resolved = prefix + twins.front();
    }
    if (realPath)
        *realPath = resolved;
    return true;
}

bool CFileLookup::AnyFolderMatches(const wxString& pattern)
{
    if (pattern.empty() || pattern.EndsWith(wxS("/")))
        return false;
    const int cut = pattern.Find('/', true);
    const wxString folder = cut == wxNOT_FOUND ? wxString() : pattern.Left(cut);
    const wxString name = cut == wxNOT_FOUND ? pattern : pattern.Mid(cut + 1);

    wxString realFolder;
    if (cut != wxNOT_FOUND && !folder.empty() && !Find(folder, &realFolder))
        return false;
    if (cut == 0)
        realFolder = wxS("/");

    const wxString foldedName = FoldCase(name);
    const bool wild = name.find_first_of(wxS("*?")) != wxString::npos;
    const auto matches = EntriesOf(realFolder, [&](const wxString& entry) {
        const wxString foldedEntry = FoldCase(entry);
        return wild ? wxMatchWild(foldedName, foldedEntry, false) : foldedEntry == foldedName;
    });
    for (const wxString& entry : matches) {
        std::error_code error;
        if (fs::is_directory(ToFsPath(Join(realFolder, entry)), error))
            return true;
    }
    return false;
}

} // namespace Quire::Viewer
