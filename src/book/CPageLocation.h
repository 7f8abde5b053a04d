#pragma once

#include <wx/string.h>

#include <vector>

// The book's pages as the viewer dialog finds and follows them: the start
// page beside the viewer, its URL, and the page folder kept in step with the
// document on display.
class CPageLocation {
public:
    // The first of "intro.htm", "<book>.htm" in the module folder that
    // exists, else "<book>/EBook.htm" there, taken without a test. A name
    // that differs only in letter case counts; its real name is returned.
    static wxString ChooseStartPage(const wxString& moduleFolder, const wxString& bookName);

    // The three places ChooseStartPage looks, in its order.
    static std::vector<wxString> StartPageCandidates(const wxString& moduleFolder, const wxString& bookName);

    // Whether any of them exists, in any letter case.
    static bool HasStartPage(const wxString& moduleFolder, const wxString& bookName);

    // What the reader is told when none exists: the folder and the names
    // looked for in it.
    static wxString NoStartPageText(const wxString& moduleFolder, const wxString& bookName);

    // The path up to and including its last separator; empty without one.
    static wxString FolderOfPath(const wxString& path);

    // The page folder of a finished document's URL: the `file://` prefix
    // removed, the text cut before the first ".htm" (any letter case) and
    // then before its last separator, and the escapes of a `file://` URL's
    // folder decoded. False, with `pageFolder` untouched,
    // when the URL holds no ".htm" or no separator before it.
    static bool PageFolderFromUrl(const wxString& url, wxString& pageFolder);
};
