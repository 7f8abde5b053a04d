#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// What command selection decided for one navigation text.
enum class ECommandKind {
    None,    // no command: the browser navigates
    Refused, // a request link from a page that may not ask
    OpenFolder,
    ShellExecute,
    Popup,
    Exit,
    Update,
    Busy, // a command was selected but not run: too many run around it, or one for the same text
};

// The name that the trace and `quire-book explain` give the decision:
// "none", "refused", "open-folder", "shell-execute", "popup", "exit", "update",
// "busy".
wxString CommandKindName(ECommandKind kind);

} // namespace Quire::Viewer
