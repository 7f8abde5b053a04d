#pragma once

#include <wx/string.h>

// The autorun.inf at a CD's root: Windows started the program that its
// [autorun] section's open= names when the CD went in, and on a book's CD
// that program is the book's viewer.
class CAutorunFile {
public:
    // The program that the autorun.inf in `folder` opens, with its names as
    // they stand on disk. False when there is no autorun.inf or it names no
    // program that exists. Names are found whatever their letter case.
    static bool FindOpenProgram(const wxString& folder, wxString& program);

    // The program of an open= command, relative to the CD's root: the
    // quoted text, else the text up to the first blank (the rest are the
    // program's parameters), with "\" as "/" and no leading separator.
    static wxString ProgramOfCommand(const wxString& command);
};
