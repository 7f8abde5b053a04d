#include "platform/ReadRegString.h"

#ifdef _WIN32
// FIXME: Windows reads the real registry (RegOpenKeyW, RegQueryValueExW with a 1024-byte buffer).
#error "ReadRegString has no Windows implementation yet"
#endif

#include "platform/CFileLookup.h"

#include <wx/arrstr.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <fstream>
#include <optional>
#include <string>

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

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The raw text of `name` in `section` of the INI file `path`, or none. Names of
// sections and keys ignore letter case, as the registry's do; the first entry
// that matches counts.
std::optional<std::string> FindEntry(const wxString& path, const wxString& section, const wxString& name)
{
    std::ifstream file(CFileLookup::ToFsPath(path), std::ios::binary);
    std::string line;
    bool inSection = false;
    for (bool first = true; std::getline(file, line); first = false) {
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            const wxString header = wxString::FromUTF8(Trim(line.substr(1, line.size() - 2)));
            inSection = header.CmpNoCase(section) == 0;
            continue;
        }
        const size_t equals = line.find('=');
        if (!inSection || equals == std::string::npos)
            continue;
        if (wxString::FromUTF8(Trim(line.substr(0, equals))).CmpNoCase(name) == 0)
            return Trim(line.substr(equals + 1));
    }
    return std::nullopt;
}

} // namespace

bool ReadRegString(ERegistryRoot root, const wxString& keyPath, const wxString& valueName, wxString& text)
{
    text.clear();
    const wxString section = RootName(root) + wxS("\\") + keyPath;
    // The first file that holds the value decides, so a folder listed earlier
    // in $XDG_CONFIG_DIRS overrides the ones after it.
    for (const wxString& folder : ConfigFolders()) {
        const auto value = FindEntry(folder + wxS("/quire-viewer/registry.ini"), section, valueName);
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
