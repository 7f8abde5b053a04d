#include "platform/ReadRegString.h"

#ifdef _WIN32
// FIXME: Windows reads the real registry (RegOpenKeyW, RegQueryValueExW with a 1024-byte buffer).
#error "ReadRegString has no Windows implementation yet"
#endif

#include "platform/CFileLookup.h"
#include "platform/CIniFile.h"

#include <wx/arrstr.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <fstream>

namespace Quire::Viewer {

namespace {

// The registry refuses a value that does not fit the reader's buffer.
constexpr size_t MAXIMUM_VALUE_BYTES = 1024;

wxString RootName(ERegistryRoot root)
{
    switch (root) {
    case ERegistryRoot::LocalMachine: return wxS("HKEY_LOCAL_MACHINE");
    }
    return wxString();
}

// The base folders of system configuration, most important first; relative
// entries are ignored as the XDG rules ask.
wxArrayString ConfigFolders()
{
    wxString variable;
    wxGetEnv(wxS("XDG_CONFIG_DIRS"), &variable);
    wxArrayString folders;
    for (const wxString& folder : wxStringTokenize(variable, wxS(":"), wxTOKEN_STRTOK)) {
        if (folder.StartsWith(wxS("/")))
            folders.Add(folder);
    }
    if (folders.empty())
        folders.Add(wxS("/etc/xdg"));
    return folders;
}

} // namespace

bool ReadRegString(ERegistryRoot root, const wxString& keyPath, const wxString& valueName, wxString& text)
{
    text.clear();
    const wxString section = RootName(root) + wxS("\\") + keyPath;
    // The first file that holds the value decides, so a folder listed earlier
    // in $XDG_CONFIG_DIRS overrides the ones after it.
    for (const wxString& folder : ConfigFolders()) {
        std::ifstream file(CFileLookup::ToFsPath(folder + wxS("/quire-viewer/registry.ini")), std::ios::binary);
        const auto value = CIniFile::Find(file, section, valueName);
        if (!value)
            continue;
        if (value->size() > MAXIMUM_VALUE_BYTES)
            return false;
        text = wxString::FromUTF8(*value);
        // Text that is not UTF-8 cannot be read, as a value of the wrong size cannot.
        return !text.empty() || value->empty();
    }
    return false;
}

} // namespace Quire::Viewer
