/*
 * Turns text into script literals by dumping it as a JSON string, which escapes quotes,
 * backslashes and control characters.
 */
#include "browser/CScriptLiteral.h"

#include <nlohmann/json.hpp>

#include <cstring>

std::string CScriptLiteral::Of(const wxString& text)
{
    return nlohmann::json(text.utf8_string()).dump(-1, ' ', true);
}

std::string CScriptLiteral::Fill(std::string script, const char* placeholder, const wxString& value)
{
    const size_t at = script.find(placeholder);
    // A script without the placeholder comes back unchanged.
    if (at != std::string::npos)
        script.replace(at, std::strlen(placeholder), Of(value));
    return script;
}
