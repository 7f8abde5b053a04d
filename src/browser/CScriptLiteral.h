#pragma once

#include <wx/string.h>

#include <string>

// Text of ours put into the scripts the viewer runs in pages.
class CScriptLiteral {
public:
    // A JSON string literal with every non-ASCII character escaped: valid
    // JavaScript that stays one literal whatever the text holds.
    static std::string Of(const wxString& text);

    // `script` (UTF-8) with its one `placeholder` replaced by the literal of
    // `value`.
    static std::string Fill(std::string script, const char* placeholder, const wxString& value);
};
