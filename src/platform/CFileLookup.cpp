#include "platform/CFileLookup.h"

#include "platform/CFolderIndex.h"

#include <glib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace Quire::Viewer {

namespace {

#ifdef O_PATH
// Passing through a folder needs only the right to search it, as in a path.
constexpr int WALK_FLAGS = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int WALK_FLAGS = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// An open folder, closed when it goes.
class FolderDescriptor {
public:
    explicit FolderDescriptor(int fd) : m_fd(fd) {}
    ~FolderDescriptor() { Reset(-1); }
    FolderDescriptor(const FolderDescriptor&) = delete;
    FolderDescriptor& operator=(const FolderDescriptor&) = delete;
    void Reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int Get() const { return m_fd; }

private:
    int m_fd;
};

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool IsSpecial(const std::string& part)
{
    return part.empty() || part == "." || part == "..";
}

// Resolves `asked` component by component, keeping each name that exists as
// written and replacing one that does not by its only-in-case twin. Empty,
// "." and ".." components stay, so the text keeps its shape.
bool Resolve(const std::string& asked, std::string& resolved)
{
    std::vector<std::pair<size_t, size_t>> parts; // [begin, end) of each component
    for (size_t begin = 0;;) {
        const size_t end = std::min(asked.find('/', begin), asked.size());
        parts.emplace_back(begin, end);
        if (end == asked.size())
            break;
        begin = end + 1;
    }
    auto part = [&](size_t i) { return asked.substr(parts[i].first, parts[i].second - parts[i].first); };

    // Names as written exist up to some component and none after it, as the
    // kernel walks a path: the first missing one is found by bisection, so
    // a long path costs a few lookups instead of one per component.
    std::vector<size_t> names;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!IsSpecial(part(i)))
            names.push_back(i);
    }
    size_t low = 0;
    size_t high = names.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (Exists(asked.substr(0, parts[names[middle]].second)))
            low = middle + 1;
        else
            high = middle;
    }
    if (low == names.size()) {
        resolved = asked;
        return !resolved.empty();
    }

    const size_t missing = names[low];
    resolved = missing == 0 ? std::string() : asked.substr(0, parts[missing].first - 1);
    const std::string folder = missing == 0 ? std::string() : resolved.empty() ? std::string("/") : resolved;
    const CFolderIndex* index = CFolderIndex::OfPath(folder);
    const CFolderIndex::Entry* twin = index ? index->Twin(CFolderIndex::Fold(part(missing))) : nullptr;
    if (!twin)
        return false;
    resolved = (missing == 0 ? std::string() : resolved + "/") + twin->name;

    // Past a twin the written prefix leads nowhere: walk on from open
    // folders, so each further component is looked up once.
    FolderDescriptor current(missing + 1 < parts.size() ? ::open(resolved.c_str(), WALK_FLAGS) : -1);
    for (size_t i = missing + 1; i < parts.size(); ++i) {
        const std::string name = part(i);
        resolved += "/";
        if (name == "..") {
            if (current.Get() >= 0)
                current.Reset(::openat(current.Get(), "..", WALK_FLAGS));
        } else if (!IsSpecial(name)) {
            // A file has no components below it.
            if (current.Get() < 0)
                return false;
            std::string found = name;
            struct stat info {};
            if (::fstatat(current.Get(), name.c_str(), &info, 0) != 0) {
                const CFolderIndex* folderIndex = CFolderIndex::OfDescriptor(current.Get());
                const CFolderIndex::Entry* other = folderIndex ? folderIndex->Twin(CFolderIndex::Fold(name)) : nullptr;
                if (!other)
                    return false;
                found = other->name;
            }
            resolved += found;
            if (i + 1 < parts.size())
                current.Reset(::openat(current.Get(), found.c_str(), WALK_FLAGS));
            continue;
        }
        resolved += name;
    }
    // A name on disk that is no UTF-8 cannot be spoken of in the viewer's
    // texts, nor can the system open a path longer than it takes: neither
    // is found.
    return !resolved.empty() && resolved.size() < PATH_MAX
           && g_utf8_validate(resolved.data(), static_cast<gssize>(resolved.size()), nullptr);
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
    return wxString::FromUTF8(CFolderIndex::Fold(name.utf8_string()));
}

bool CFileLookup::Find(const wxString& path, wxString* realPath)
{
    const std::string asked = Utf8(path);
    if (Exists(asked)) {
        if (realPath)
            *realPath = path;
        return true;
    }
    std::string resolved;
    if (!Resolve(asked, resolved))
        return false;
    if (realPath)
        *realPath = wxString::FromUTF8(resolved);
    return true;
}

bool CFileLookup::FindInCodePage(const wxString& path, const wxString& iconvName, std::string& diskPath)
{
    const std::string asked = Utf8(path);
    const std::string codePage = iconvName.utf8_string();
    std::string resolved;
    for (size_t begin = 0, index = 0;; ++index) {
        const size_t end = std::min(asked.find('/', begin), asked.size());
        const std::string part = asked.substr(begin, end - begin);
        const std::string folder = index == 0 ? std::string() : resolved.empty() ? std::string("/") : resolved;
        if (index > 0)
            resolved += '/';
        struct stat info {};
        if (IsSpecial(part) || ::lstat((resolved + part).c_str(), &info) == 0) {
            resolved += part;
        } else {
            const CFolderIndex* folderIndex = CFolderIndex::OfPath(folder);
            if (!folderIndex)
                return false;
            const std::string folded = CFolderIndex::Fold(part);
            const CFolderIndex::Entry* found = folderIndex->Twin(folded);
            // Only names that are no UTF-8 are read in the code page; the
            // first in name order wins, as among twins.
            for (const CFolderIndex::Entry& entry : folderIndex->Entries()) {
                if (found)
                    break;
                if (g_utf8_validate(entry.name.data(), static_cast<gssize>(entry.name.size()), nullptr))
                    continue;
                gchar* decoded = g_convert(entry.name.data(), static_cast<gssize>(entry.name.size()), "UTF-8",
                                           codePage.c_str(), nullptr, nullptr, nullptr);
                if (decoded && CFolderIndex::Fold(decoded) == folded)
                    found = &entry;
                g_free(decoded);
            }
            if (!found)
                return false;
            resolved += found->name;
        }
        if (end == asked.size())
            break;
        begin = end + 1;
    }
    if (resolved.empty() || resolved.size() >= PATH_MAX)
        return false;
    diskPath = resolved;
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

    // The folder as written is found with one look at the disk; only when it
    // is missing are its components resolved.
    const std::string folder = cut == 0                   ? std::string("/")
                               : cut == std::string::npos ? std::string()
                                                          : asked.substr(0, cut);
    const CFolderIndex* index = CFolderIndex::OfPath(folder);
    if (!index) {
        std::string realFolder;
        if (!Resolve(folder, realFolder) || !(index = CFolderIndex::OfPath(realFolder)))
            return false;
    }
    const std::string folded = CFolderIndex::Fold(name);
    const std::u32string foldedPattern = wild ? CodePoints(folded) : std::u32string();
    for (const CFolderIndex::Entry& entry : index->Entries()) {
        if (entry.isFolder && (wild ? MatchWild(foldedPattern, CodePoints(entry.folded)) : entry.folded == folded))
            return true;
    }
    return false;
}

} // namespace Quire::Viewer
