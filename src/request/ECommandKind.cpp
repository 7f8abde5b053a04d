/*
 * Maps each decision to a fixed lower-case name for output.
 */
#include "request/ECommandKind.h"

namespace Quire::Viewer {

wxString CommandKindName(ECommandKind kind)
{
    switch (kind) {
    case ECommandKind::None: return wxS("none");
    case ECommandKind::Refused: return wxS("refused");
    case ECommandKind::OpenFolder: return wxS("open-folder");
    case ECommandKind::ShellExecute: return wxS("shell-execute");
    case ECommandKind::Popup: return wxS("popup");
    case ECommandKind::Exit: return wxS("exit");
    case ECommandKind::Update: return wxS("update");
    case ECommandKind::Busy: return wxS("busy");
    }
    // Reached only by a value outside the enumerators; with no default above, compilers can warn
    // when a new kind lacks a name.
    return wxS("none");
}

} // namespace Quire::Viewer
