/*
 * Builds a script that looks a function up, calls it and returns one of three marker words, which
 * ReadOutcome turns into an outcome and FailureText into a message. The function's own return
 * value is dropped.
 */
#include "browser/CScriptCall.h"

#include "browser/CScriptLiteral.h"

namespace {

const char CALLED[] = "called";
const char UNKNOWN_NAME[] = "unknown-name";
const char EXCEPTION[] = "exception";

} // namespace

// The name is looked up as a single property of window, so "a.b" is not followed as a path. For
// "go" with x and y the call becomes f.call(window,"x","y"), and without arguments f.call(window).
wxString CScriptCall::Build(const wxString& function, const wxArrayString& arguments)
{
    std::string list;
    // An empty argument still adds its two quotes, so the comma test holds.
    for (const wxString& argument : arguments)
        list += (list.empty() ? "" : ",") + CScriptLiteral::Of(argument);
    const std::string script = "(function(){var f=window[" + CScriptLiteral::Of(function)
                               + "];"
                                 "if(typeof f!=='function')return '"
                               + UNKNOWN_NAME
                               + "';"
                                 "try{f.call(window"
                               + (list.empty() ? "" : "," + list) + ");}catch(e){return '" + EXCEPTION
                               + "';}"
                                 "return '"
                               + CALLED + "';})()";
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
