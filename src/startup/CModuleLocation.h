#pragma once

#include <wx/string.h>

// Where the viewer lies and which book it serves, derived once at start-up
// from the program's own path: the module folder (ending in a separator) and
// the book name (the program's file name without its extension).
class CModuleLocation {
public:
    // `firstToken` is the program path as started. A bare name (no
    // separator) stands for `selfExecutable`; a relative path is taken
    // against `currentFolder`.
    static CModuleLocation FromProgramPath(const wxString& firstToken, const wxString& currentFolder,
                                           const wxString& selfExecutable);

    // The viewer started on a book: `book` is either the book's own viewer
    // program (act as if the viewer were that file) or the book's folder.
    // A folder whose autorun.inf opens a program stands for that program;
    // otherwise the viewer acts as if it lay in the folder, and the book is
    // named after the one program there whose start page exists, else the
    // only program, else the folder. False when `book` is neither.
    static bool FromBookArgument(const wxString& book, const wxString& currentFolder, CModuleLocation& location);

    // The running program's own path, as the system tells it.
    static wxString SelfExecutable();

    wxString m_strModuleFolder;
    wxString m_strBookName;
};
