#include "platform/CFileLookup.h"

#include <glib.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace Quire::Viewer {

namespace {

// Every page's navigation may test a folder, so each folder is read once
// and kept with its names case-folded, until its modification time says
// that entries came or went. The viewer runs on one thread only.
struct FolderIndex {
    struct Entry {
        std::string folded;
        std::string name;
        bool isFolder;
    };
    struct timespec modified {};
    ino_t inode = 0;
    std::vector<Entry> entries; // sorted by name, so twins are chosen alike everywhere
};

constexpr size_t MAX_CACHED_FOLDERS = 256;

std::string FoldUtf8(const std::string& name)
{
    if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string lower = name;
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return lower;
    }
    gchar* folded = g_utf8_casefold(name.c_str(), static_cast<gssize>(name.size()));
    std::string result = folded ? folded : name;
    g_free(folded);
    return result;
}

std::string JoinUtf8(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

const FolderIndex* IndexOf(const std::string& folder)
{
    static std::unordered_map<std::string, FolderIndex> cache;
    const std::string path = folder.empty() ? std::string(".") : folder;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return nullptr;
    const auto found = cache.find(path);
    if (found != cache.end() && found->second.inode == info.st_ino && found->second.modified.tv_sec == info.st_mtim.tv_sec
        && found->second.modified.tv_nsec == info.st_mtim.tv_nsec)
        return &found->second;

    FolderIndex index;
    index.modified = info.st_mtim;
    index.inode = info.st_ino;
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return nullptr;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const bool isFolder = entry->d_type == DT_DIR
                              || ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) && IsFolder(JoinUtf8(path, name)));
        index.entries.push_back({FoldUtf8(name), name, isFolder});
    }
    ::closedir(dir);
    std::sort(index.entries.begin(), index.entries.end(),
              [](const FolderIndex::Entry& a, const FolderIndex::Entry& b) { return a.name < b.name; });
    if (cache.size() >= MAX_CACHED_FOLDERS)
        cache.clear();
    return &(cache[path] = std::move(index));
}

// The UTF-8 form of a text; most book paths are ASCII, which needs no
// conversion.
std::string Utf8(const wxString& text)
{
    const wxStringCharType* begin = text.wx_str();
    const wxStringCharType* end = begin + text.length();
    if (!std::all_of(begin, end, [](wxStringCharType c) { return static_cast<wxUint32>(c) < 0x80; }))
        return text.utf8_string();
    return std::string(begin, end);
}

std::u32string CodePoints(const std::string& utf8)
{
    glong length = 0;
    gunichar* points = g_utf8_to_ucs4_fast(utf8.c_str(), static_cast<glong>(utf8.size()), &length);
    std::u32string result(points, points + length);
    g_free(points);
    return result;
}

// "*" matches any run of characters, "?" exactly one, as the file search of
// Windows did; the usual two-pointer walk that retries from the last "*".
bool MatchWild(const std::u32string& pattern, const std::u32string& name)
{
    size_t p = 0;
    size_t n = 0;
    size_t star = std::u32string::npos;
    size_t retry = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            star = p++;
            retry = n;
        } else if (star != std::u32string::npos) {
            p = star + 1;
            n = ++retry;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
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
    return wxString::FromUTF8(FoldUtf8(name.utf8_string()));
}

bool CFileLookup::Find(const wxString& path, wxString* realPath)
{
    const std::string asked = Utf8(path);
    if (Exists(asked)) {
        if (realPath)
            *realPath = path;
        return true;
    }
    // Walk the components from the start, keeping each that exists as written
    // and replacing one that does not by its only-in-case twin. Empty
    // components (a leading or doubled separator) stay, so the text keeps its
    // shape.
    std::string resolved;
    size_t start = 0;
    for (bool first = true; start <= asked.size(); first = false) {
        const size_t end = std::min(asked.find('/', start), asked.size());
        const std::string part = asked.substr(start, end - start);
        const std::string prefix = first ? std::string() : resolved + "/";
        if (part.empty() || part == "." || part == ".." || Exists(prefix + part)) {
            resolved = prefix + part;
        } else {
            const FolderIndex* index = IndexOf(resolved.empty() && !first ? std::string("/") : resolved);
            if (!index)
                return false;
            const std::string folded = FoldUtf8(part);
            const auto twin = std::find_if(index->entries.begin(), index->entries.end(),
                                           [&](const FolderIndex::Entry& entry) { return entry.folded == folded; });
            if (twin == index->entries.end())
                return false;
            resolved = prefix + twin->name;
        }
        start = end + 1;
    }
    // A name on disk that is no UTF-8 cannot be spoken of in the viewer's
    // texts: it is not found.
    const wxString real = wxString::FromUTF8(resolved);
    if (real.empty())
        return false;
    if (realPath)
        *realPath = real;
    return true;
}

bool CFileLookup::AnyFolderMatches(const wxString& pattern)
{
    const std::string asked = Utf8(pattern);
    if (asked.empty() || asked.back() == '/')
        return false;
    const size_t cut = asked.rfind('/');
    const std::string name = cut == std::string::npos ? asked : asked.substr(cut + 1);
    const bool wild = name.find('*') != std::string::npos || name.find('?') != std::string::npos;
    // No folder has a longer name; long link texts end here without a
    // search.
    if (!wild && name.size() > NAME_MAX)
        return false;
    // A name as written that exists decides at once: the exact name is the
    // twin Windows found first.
    struct stat info {};
    if (!wild && ::stat(asked.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);

    std::string folder;
    if (cut == 0) {
        folder = "/";
    } else if (cut != std::string::npos) {
        wxString realFolder;
        if (!Find(wxString::FromUTF8(asked.substr(0, cut)), &realFolder))
            return false;
        folder = realFolder.utf8_string();
    }
    const FolderIndex* index = IndexOf(folder);
    if (!index)
        return false;
    const std::string folded = FoldUtf8(name);
    const std::u32string foldedPattern = wild ? CodePoints(folded) : std::u32string();
    for (const FolderIndex::Entry& entry : index->entries) {
        if (entry.isFolder && (wild ? MatchWild(foldedPattern, CodePoints(entry.folded)) : entry.folded == folded))
            return true;
    }
    return false;
}

} // namespace Quire::Viewer
