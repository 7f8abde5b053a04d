#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// What command selection decided for one navigation text.
enum class ECommandKind {
    None,         // no command: the browser navigates
    Refused,      // a request link from a page that may not ask
    OpenFolder,
    ShellExecute,
    Popup,
    Exit,
    Update,
};

// The name that the trace and `quire-book explain` give the decision:
// "none", "refused", "open-folder", "shell-execute", "popup", "exit", "update".
wxString CommandKindName(ECommandKind kind);

} // namespace Quire::Viewer
