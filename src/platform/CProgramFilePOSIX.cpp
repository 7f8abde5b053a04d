#include "platform/CProgramFile.h"

#include "platform/CFileLookup.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Quire::Viewer {

CProgramFile::EKind CProgramFile::KindOf(const wxString& path)
{
    const std::filesystem::path file = CFileLookup::ToFsPath(path);
    std::ifstream stream(file, std::ios::binary);
    char magic[4] = {};
    stream.read(magic, sizeof magic);
    const std::string start(magic, static_cast<size_t>(stream.gcount()));
    if (start.rfind("MZ", 0) == 0)
        return EKind::WindowsProgram;
    // A script or binary without the executable bit is a document to show,
    // not a program to run.
    std::error_code error;
    const bool native = start
                            == "\x7F"
                               "ELF"
                        || start.rfind("#!", 0) == 0;
    if (native && std::filesystem::is_regular_file(file, error) && access(file.c_str(), X_OK) == 0)
        return EKind::NativeExecutable;
    return EKind::Document;
}

} // namespace Quire::Viewer
