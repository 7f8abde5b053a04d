// The registry file of this platform, whatever it holds.

#include "FuzzInput.h"
#include "platform/ReadRegString.h"

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>

using namespace Quire::Viewer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::filesystem::path folder = [] {
        const auto made = std::filesystem::temp_directory_path() / ("quire-fuzz-registry-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made / "quire-viewer");
        ::setenv("XDG_CONFIG_DIRS", made.c_str(), 1);
        return made;
    }();
    {
        std::ofstream file(folder / "quire-viewer" / "registry.ini", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    wxString text = wxS("before");
    const bool found = ReadRegString(ERegistryRoot::LocalMachine, wxS("SOFTWARE\\Marovant\\Lectorium\\Praxa"), wxS("Run Path"), text);
    if (!found && !text.empty())
        std::abort();
    if (found && text.utf8_string().size() > 1024)
        std::abort();
    return 0;
}
