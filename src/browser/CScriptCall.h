#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The script that calls a page's global function by name with string
// arguments, and the reading of its outcome. Name and arguments travel as
// JavaScript string literals, so no text a page or a link supplies can
// become code.
class CScriptCall {
public:
    enum class EOutcome { Called, UnknownName, Exception };

    static wxString Build(const wxString& function, const wxArrayString& arguments);

    // The outcome that the built script's result text reports.
    static EOutcome ReadOutcome(const wxString& result);

    // The last-error cause for an outcome, as the system words it.
    static wxString FailureText(EOutcome outcome);
};
