#pragma once

#include <wx/string.h>

#include <istream>
#include <optional>
#include <string>

namespace Quire::Viewer {

// Reads entries of an INI text, the form the registry takes on this
// platform.
class CIniFile {
public:
    // The raw text of `name` in `section`, or none. Names of sections and
    // keys ignore letter case, as the registry's do; the first entry that
    // matches counts.
    static std::optional<std::string> Find(std::istream& text, const wxString& section, const wxString& name);
};

} // namespace Quire::Viewer
