/*
 * Asks the kernel through the /proc/self/exe link, using an error code so that failure gives empty
 * text instead of an exception.
 */
#include "platform/GetExecutablePath.h"

#include "platform/CFileLookup.h"

#include <filesystem>
#include <system_error>

namespace Quire::Viewer {

wxString GetExecutablePath()
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? wxString() : CFileLookup::FromFsPath(path);
}

} // namespace Quire::Viewer
