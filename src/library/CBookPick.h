#pragma once

#include <wx/string.h>

// What the reader picked or dropped to open a book: the book's folder, its
// start page, its viewer program (".exe") or the autorun.inf at a CD's root.
// Each stands for the book it belongs to: a folder chooser's trap (the
// folder below the one meant) cannot happen, since a file is picked.
class CBookPick {
public:
    // The book that `picked` (an absolute path) stands for, as the viewer's
    // book argument: a folder, or a file the viewer takes as the book's
    // program (the program itself, or a start page, which the viewer then
    // finds under the program's name). False when `picked` is none of these
    // or is gone.
    static bool BookOf(const wxString& picked, wxString& book);
};
