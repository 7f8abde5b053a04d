/*
 * Walks a book's folder once into a flat list, then answers look-ups from memory. Read clears the
 * old state, resolves the root, has ReadFolder fill the list recursively and only then maps folded
 * names to positions in it, so Find and Twins need a successful Read first. Each entry carries two
 * paths built side by side on the way down: the bytes on disk for file system calls and the UTF-8
 * name for matching. Relative needs the root alone and works on text, without the disk.
 */
#include "tools/CBookIndex.h"

#include "address/CPercentEscapes.h"
#include "platform/CCodePageDecoder.h"
#include "platform/CFolderIndex.h"
#include "platform/FromUtf8Bytes.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

using namespace Quire::Viewer;

namespace {

// The canonical form of `path`, or empty when it cannot be resolved.
std::string RealPath(const std::string& path)
{
    // With a null buffer realpath allocates the result with malloc, so it is freed with free and
    // not delete.
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

// The separator after the prefix is what counts: "/cd/book2" starts with "/cd/book" but is not
// inside it. `root` must not be empty.
bool IsInside(const std::string& path, const std::string& root)
{
    return path == root
           || (path.size() > root.size() && path.compare(0, root.size(), root) == 0
               && (root.back() == '/' || path[root.size()] == '/'));
}

} // namespace

bool CBookIndex::Read(const std::string& root, const wxString& iconvName)
{
    // Everything is reset before the checks, so a failed Read leaves an empty index and not the
    // previous book's.
    m_strRoot = root;
    m_strRealRoot = RealPath(root);
    m_strIconvName = iconvName;
    m_entries.clear();
    m_byFolded.clear();
    m_bTruncated = false;
    struct stat info {};
    if (m_strRealRoot.empty() || stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    ReadFolder("", "", false, 0);
    // Positions are stored in walk order, which makes the front of each group the entry that Find
    // returns.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_byFolded[CFolderIndex::Fold(m_entries[i].m_strName)].push_back(i);
    return true;
}

void CBookIndex::ReadFolder(const std::string& diskFolder, const std::string& nameFolder, bool legacy, int depth)
{
    // The root has depth 0, so folders down to depth 32 are read; one below that keeps its own
    // entry, but its contents are left out.
    if (depth > MAX_DEPTH) {
        m_bTruncated = true;
        return;
    }
    const std::string path = m_strRoot + "/" + diskFolder;
    const auto close = [](DIR* folder) { closedir(folder); };
    std::unique_ptr<DIR, decltype(close)> listing(opendir(path.c_str()), close);
    if (!listing)
        return;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    // Closed before the recursion, or every level of the tree would hold a folder open.
    listing.reset();
    // readdir promises no order. Sorting by bytes makes the choice among twins repeatable:
    // "Index.htm" comes before "index.htm".
    std::sort(names.begin(), names.end());
    const CCodePageDecoder decoder(m_strIconvName);
    for (const std::string& name : names) {
        // This leaves one folder only; each caller meets the same test at its next name.
        if (m_entries.size() >= MAX_ENTRIES) {
            m_bTruncated = true;
            return;
        }
        const std::string disk = diskFolder.empty() ? name : diskFolder + "/" + name;
        struct stat info {};
        if (lstat((m_strRoot + "/" + disk).c_str(), &info) != 0)
            continue;
        // A linked file counts when it lies in the book; a linked folder is
        // not followed, which keeps loops and the world outside away.
        if (S_ISLNK(info.st_mode)) {
            // stat replaces the link's own data in `info`, so the size recorded below is the
            // target's.
            const std::string target = RealPath(m_strRoot + "/" + disk);
            if (target.empty() || !IsInside(target, m_strRealRoot) || stat(target.c_str(), &info) != 0
                || !S_ISREG(info.st_mode))
                continue;
        }
        if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
            continue;
        CEntry entry;
        entry.m_strDiskPath = disk;
        entry.m_bFolder = S_ISDIR(info.st_mode);
        entry.m_nSize = static_cast<std::uint64_t>(info.st_size);
        entry.m_bLegacyName = legacy;
        std::string text = name;
        if (!CPercentEscapes::IsValidUtf8(name)) {
            entry.m_bLegacyName = true;
            if (!decoder.ToUtf8(name, text))
                text = FromUtf8Bytes(name.c_str()).utf8_string();
        }
        entry.m_strName = nameFolder.empty() ? text : nameFolder + "/" + text;
        // Stored as a copy, since the recursion below may reallocate m_entries while the local
        // entry's strings are still in use.
        m_entries.push_back(entry);
        if (entry.m_bFolder)
            ReadFolder(entry.m_strDiskPath, entry.m_strName, entry.m_bLegacyName, depth + 1);
    }
}

const CBookIndex::CEntry* CBookIndex::Find(const std::string& name) const
{
    const auto found = m_byFolded.find(CFolderIndex::Fold(name));
    if (found == m_byFolded.end())
        return nullptr;
    // Twins are listed in walk order, which is name order folder by folder.
    return &m_entries[found->second.front()];
}

// A group is reported when the loop meets its first member, hence once. The pointers lead into
// m_entries and hold until the next Read.
std::vector<std::vector<const CBookIndex::CEntry*>> CBookIndex::Twins() const
{
    std::vector<std::vector<const CEntry*>> twins;
    for (const CEntry& entry : m_entries) {
        const std::vector<std::size_t>& group = m_byFolded.at(CFolderIndex::Fold(entry.m_strName));
        if (group.size() < 2 || &m_entries[group.front()] != &entry)
            continue;
        std::vector<const CEntry*> members;
        for (const std::size_t i : group)
            members.push_back(&m_entries[i]);
        twins.push_back(members);
    }
    return twins;
}

// With root "/cd/book", "/cd/book/text//../img/a.gif" becomes "img/a.gif" and the root itself
// becomes "". "/cd/book/../book/a.gif" is refused, because a step above the root fails at once
// even if the path comes back.
bool CBookIndex::Relative(const std::string& path, std::string& relative) const
{
    if (!IsInside(path, m_strRoot))
        return false;
    std::vector<std::string> parts;
    std::size_t start = m_strRoot.size();
    while (start < path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (parts.empty())
                return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    relative.clear();
    for (const std::string& part : parts)
        relative += (relative.empty() ? "" : "/") + part;
    return true;
}
