#include "explorer/CFolderReader.h"

#ifdef _WIN32
// FIXME: Windows reads folders with FindFirstFileW and the hidden attribute.
#error "CFolderReader has no Windows implementation yet"
#endif

#include "platform/CFileLookup.h"
#include "platform/FromUtf8Bytes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <unordered_set>

namespace Quire::Viewer {

namespace {

// The names a folder's ".hidden" file lists, one a line; books made on
// Windows may end the lines with "\r".
std::unordered_set<std::string> HiddenNames(int folder)
{
    std::unordered_set<std::string> names;
    const int file = openat(folder, ".hidden", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return names;
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(file, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(file);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string name = text.substr(start, end - start);
        if (!name.empty() && name.back() == '\r')
            name.pop_back();
        if (!name.empty())
            names.insert(name);
        start = end + 1;
    }
    return names;
}

void SetDetails(CFolderEntry& entry, const struct stat& info)
{
    entry.m_bDetails = true;
    entry.m_nSize = entry.m_bFolder ? 0 : static_cast<std::uint64_t>(info.st_size);
    entry.m_nModified = info.st_mtime;
}

} // namespace

std::vector<CFolderEntry> CFolderReader::Read(const wxString& folder, EContents contents)
{
    std::vector<CFolderEntry> entries;
    DIR* directory = opendir(folder.utf8_string().c_str());
    if (!directory)
        return entries;
    const int folderFd = dirfd(directory);
    const std::unordered_set<std::string> hidden = HiddenNames(folderFd);
    while (const dirent* item = readdir(directory)) {
        const char* name = item->d_name;
        if (name[0] == '.' || hidden.count(name))
            continue;
        CFolderEntry entry;
        // The directory tells plain files and folders apart; links and
        // unknown types need a look at what they stand for.
        if (item->d_type == DT_DIR || item->d_type == DT_REG) {
            entry.m_bFolder = item->d_type == DT_DIR;
        } else {
            struct stat info;
            if (fstatat(folderFd, name, &info, 0) != 0 && fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            entry.m_bFolder = S_ISDIR(info.st_mode);
            SetDetails(entry, info);
        }
        if (contents == EContents::FoldersOnly && !entry.m_bFolder)
            continue;
        // Names are UTF-8 on disk; a name that is not still shows, with its
        // undecodable bytes replaced.
        entry.m_strName = FromUtf8Bytes(name);
        entries.push_back(std::move(entry));
    }
    closedir(directory);
    return entries;
}

bool CFolderReader::ReadDetails(const wxString& folder, CFolderEntry& entry)
{
    const wxString separator = folder.EndsWith(wxS("/")) ? wxString() : wxString(wxS("/"));
    const std::string path = (folder + separator + entry.m_strName).utf8_string();
    struct stat info;
    if (stat(path.c_str(), &info) != 0 && lstat(path.c_str(), &info) != 0)
        return false;
    SetDetails(entry, info);
    return true;
}

bool CFolderReader::FindFolder(const wxString& path, wxString* realPath)
{
    wxString found;
    struct stat info;
    if (!CFileLookup::Find(path, &found) || stat(found.utf8_string().c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // The tree walks the path by its names, so "." and ".." steps go.
    wxString normal = CFileLookup::FromFsPath(CFileLookup::ToFsPath(found).lexically_normal());
    if (normal.length() > 1 && normal.EndsWith(wxS("/")))
        normal.RemoveLast();
    *realPath = normal;
    return true;
}

} // namespace Quire::Viewer
