#pragma once

#include <sys/stat.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace Quire::Viewer {

// The names of one folder with their letter case folded, so that a name in
// other letter case finds its file. Every page's navigation may test a
// folder, so each folder is read once and kept until its modification time
// says that entries came or went. The viewer runs on one thread only.
class CFolderIndex {
public:
    struct Entry {
        std::string folded;
        std::string name;
        bool isFolder;
    };

    // The index of the folder at `path` ("" is the working folder), or null
    // when it is no folder or cannot be read.
    static const CFolderIndex* OfPath(const std::string& path);

    // The same for the folder that the descriptor `folder` names.
    static const CFolderIndex* OfDescriptor(int folder);

    // `name` (UTF-8) with letter case folded the Unicode way.
    static std::string Fold(const std::string& name);

    // The entry whose folded name is `folded`; among twins the first in name
    // order, so that the same one is chosen everywhere.
    const Entry* Twin(const std::string& folded) const;

    // Every entry, in name order.
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    // The kept index of the folder `info` describes, if it is still current.
    static const CFolderIndex* Kept(const struct stat& info);

    // Reads that folder through `listing`, a descriptor opened for reading
    // (or -1), which it closes, and keeps the result.
    static const CFolderIndex* Read(const struct stat& info, int listing);

    struct timespec m_modified {};
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t> m_firstOfFolded;
};

} // namespace Quire::Viewer
