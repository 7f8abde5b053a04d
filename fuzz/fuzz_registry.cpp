// The registry file of this platform, whatever it holds.

#include "FuzzInput.h"
#include "platform/CIniFile.h"

#include <cstdlib>
#include <sstream>

using namespace Quire::Viewer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    const auto value = CIniFile::Find(text, wxS("HKEY_LOCAL_MACHINE\\SOFTWARE\\Marovant\\Lectorium\\Praxa"),
                                      wxS("Run Path"));
    // A value is trimmed and holds no line end.
    if (value
        && (value->find('\n') != std::string::npos
            || (!value->empty() && (value->front() == ' ' || value->back() == ' '))))
        std::abort();
    return 0;
}
