/*
 * Lists a folder once, sorts its entries by name and maps each case-folded name to the first entry
 * that has it. OfPath and OfDescriptor both stat the folder, ask Kept for an index whose time
 * still matches and otherwise hand a new descriptor to Read, which stores the result in one
 * process-wide map. The pointers they return lead into that map: a later lookup may rewrite or
 * drop the index behind one, so use it before looking up another folder.
 */
#include "platform/CFolderIndex.h"

#include <glib.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

namespace Quire::Viewer {

namespace {

constexpr size_t MAX_KEPT_FOLDERS = 256;

// A folder is known by its device and inode, so that one reached by other
// paths (other letter case, "..", links) is read only once.
struct FolderId {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderId& other) const { return device == other.device && inode == other.inode; }
};

struct FolderIdHash {
    size_t operator()(const FolderId& id) const
    {
        return std::hash<unsigned long long>()(static_cast<unsigned long long>(id.inode) * 31u
                                               + static_cast<unsigned long long>(id.device));
    }
};

std::unordered_map<FolderId, CFolderIndex, FolderIdHash>& KeptIndexes()
{
    static std::unordered_map<FolderId, CFolderIndex, FolderIdHash> kept;
    return kept;
}

} // namespace

std::string CFolderIndex::Fold(const std::string& name)
{
    // For plain ASCII, Unicode folding only lowers A to Z, so this shortcut gives the same result
    // as GLib.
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

const CFolderIndex* CFolderIndex::OfPath(const std::string& path)
{
    const char* folder = path.empty() ? "." : path.c_str();
    struct stat info {};
    if (::stat(folder, &info) != 0 || !S_ISDIR(info.st_mode))
        return nullptr;
    if (const CFolderIndex* kept = Kept(info))
        return kept;
    return Read(info, ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

const CFolderIndex* CFolderIndex::OfDescriptor(int folder)
{
    struct stat info {};
    if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode))
        return nullptr;
    if (const CFolderIndex* kept = Kept(info))
        return kept;
    // Opening "." gives a descriptor with its own read position, so reading and closing it in Read
    // leaves the caller's `folder` open and unmoved.
    return Read(info, ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

const CFolderIndex* CFolderIndex::Kept(const struct stat& info)
{
    const auto& kept = KeptIndexes();
    const auto found = kept.find({info.st_dev, info.st_ino});
    if (found == kept.end() || found->second.m_modified.tv_sec != info.st_mtim.tv_sec
        || found->second.m_modified.tv_nsec != info.st_mtim.tv_nsec)
        return nullptr;
    return &found->second;
}

const CFolderIndex* CFolderIndex::Read(const struct stat& info, int listing)
{
    if (listing < 0)
        return nullptr;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return nullptr;
    }
    CFolderIndex index;
    // This time was taken before the listing, so a change during the loop that moves the folder's
    // time makes Kept refuse the index at the next lookup.
    index.m_modified = info.st_mtim;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        // A link counts as a folder when its target is one; for a broken link the call fails and
        // the result is false.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat target {};
            isFolder = ::fstatat(::dirfd(dir), name.c_str(), &target, 0) == 0 && S_ISDIR(target.st_mode);
        }
        index.m_entries.push_back({Fold(name), name, isFolder});
    }
    ::closedir(dir);
    std::sort(index.m_entries.begin(), index.m_entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    // emplace keeps the first index for a key: "A.txt" sorts before "a.txt", both fold to "a.txt",
    // and Twin then finds "A.txt".
    for (size_t i = 0; i < index.m_entries.size(); ++i)
        index.m_firstOfFolded.emplace(index.m_entries[i].folded, i);

    auto& kept = KeptIndexes();
    // The map is emptied as a whole once it holds 256 folders, which bounds its size without
    // tracking use.
    if (kept.size() >= MAX_KEPT_FOLDERS)
        kept.clear();
    return &(kept[{info.st_dev, info.st_ino}] = std::move(index));
}

const CFolderIndex::Entry* CFolderIndex::Twin(const std::string& folded) const
{
    const auto found = m_firstOfFolded.find(folded);
    return found == m_firstOfFolded.end() ? nullptr : &m_entries[found->second];
}

} // namespace Quire::Viewer
