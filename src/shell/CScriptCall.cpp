#include "shell/CScriptCall.h"

#include <nlohmann/json.hpp>

namespace {

const char CALLED[] = "called";
const char UNKNOWN_NAME[] = "unknown-name";
const char EXCEPTION[] = "exception";

// A JSON string literal with every non-ASCII character escaped: valid
// JavaScript that stays one literal whatever the text holds.
std::string Literal(const wxString& text)
{
    return nlohmann::json(text.utf8_string()).dump(-1, ' ', true);
}

} // namespace

wxString CScriptCall::Build(const wxString& function, const wxArrayString& arguments)
{
    std::string list;
    for (const wxString& argument : arguments)
        list += (list.empty() ? "" : ",") + Literal(argument);
    const std::string script =
        "(function(){var f=window[" + Literal(function) + "];"
        "if(typeof f!=='function')return '" + UNKNOWN_NAME + "';"
        "try{f.call(window" + (list.empty() ? "" : "," + list) + ");}catch(e){return '" + EXCEPTION + "';}"
        "return '" + CALLED + "';})()";
    return wxString::FromUTF8(script);
}

CScriptCall::EOutcome CScriptCall::ReadOutcome(const wxString& result)
{
    if (result == CALLED)
        return EOutcome::Called;
    if (result == UNKNOWN_NAME)
        return EOutcome::UnknownName;
    // A script that did not finish (the page went away, script is off)
    // counts as a failed call.
    return EOutcome::Exception;
}

wxString CScriptCall::FailureText(EOutcome outcome)
{
    switch (outcome) {
    case EOutcome::Called: return wxString();
    case EOutcome::UnknownName: return wxS("Unknown name.");
    case EOutcome::Exception: return wxS("Exception occurred.");
    }
    return wxString();
}
