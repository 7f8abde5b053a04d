#pragma once

#include <wx/string.h>

#include <string>

namespace Quire::Viewer {

// Converts text to a legacy code page as Windows did: a character that the
// code page cannot hold becomes its default character "?".
class CCodePageEncoder {
public:
    // `text` in the code page `iconvName`, without byte-order mark. False,
    // with `bytes` empty, when the converter does not know the code page.
    static bool Encode(const wxString& text, const wxString& iconvName, std::string& bytes);

    // Whether the converter knows the code page `iconvName`.
    static bool IsKnown(const wxString& iconvName);
};

} // namespace Quire::Viewer
