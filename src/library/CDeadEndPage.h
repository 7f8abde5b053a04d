#pragma once

#include "library/CBookPages.h"

#include <wx/string.h>

#include <vector>

// The page shown where a book cannot start: what happened in a sentence a
// pupil understands, the folder and what was looked for below it, smaller,
// the pages found to open one, and two ways out, "Choose another book" and
// "Library", whose links the main window takes (LINK_ANOTHER_BOOK,
// LINK_LIBRARY). Its title, and so the window's caption, names the book.
class CDeadEndPage {
public:
    static const char LINK_ANOTHER_BOOK[];
    static const char LINK_LIBRARY[];

    // `lookedFor` are the start pages looked for, relative to `folder`;
    // `pages` those found in it. With no page found the folder is no book.
    // What the page says happened, in the reader's language.
    static wxString Heading(bool isBook);

    static wxString Html(const wxString& bookTitle, const wxString& folder, const std::vector<wxString>& lookedFor,
                         const std::vector<CBookPages::CPage>& pages);

    // What the page says where a link of the book leads to a page it lacks.
    static wxString MissingPageHeading();
    // The page shown, in the window or the frame the link was meant for,
    // where a page of the book in `folder` is not found at `lookedFor`:
    // with a way back to the page the reader came from besides the two ways
    // out. It carries META_NAME, so that it is never kept as a place the
    // reader left off.
    static wxString MissingPageHtml(const wxString& bookTitle, const wxString& folder, const wxString& lookedFor);
    static const char META_NAME[];
};
