#include "platform/CPrivateFile.h"

#include "platform/WriteAll.h"

#ifdef _WIN32
// FIXME: Windows creates the folder with an owner-only security descriptor and replaces the file with ReplaceFileW.
#error "CPrivateFile has no Windows implementation yet"
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace Quire::Viewer {

namespace {

// Creates every missing level of `folder`; what already exists is checked
// afterwards, so the results are not needed here.
void MakeFolders(const std::string& folder)
{
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        mkdir(folder.substr(0, slash).c_str(), 0700);
    mkdir(folder.c_str(), 0700);
}

bool IsPrivateFolder(const std::string& folder)
{
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat info {};
    const bool isPrivate = fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid()
                           && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    close(descriptor);
    return isPrivate;
}

} // namespace

bool CPrivateFile::Write(const wxString& folder, const wxString& name, const std::string& bytes)
{
    const std::string folderPath = folder.utf8_string();
    if (folderPath.empty() || folderPath[0] != '/')
        return false;
    MakeFolders(folderPath);
    if (!IsPrivateFolder(folderPath))
        return false;

    const std::string filePath = folderPath + "/" + name.utf8_string();
    std::string partPath = filePath + ".XXXXXX";
    const int descriptor = mkostemp(partPath.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    bool written = WriteAll(descriptor, bytes) && fsync(descriptor) == 0;
    written = close(descriptor) == 0 && written;
    if (!written || rename(partPath.c_str(), filePath.c_str()) != 0) {
        unlink(partPath.c_str());
        return false;
    }
    return true;
}

} // namespace Quire::Viewer
