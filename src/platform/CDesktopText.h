#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// Texts as the desktop shows them to the reader, from its own databases.
class CDesktopText {
public:
    // The content type the desktop gives a file of this name ("text/html").
    static wxString GuessContentType(const wxString& name);

    // The MIME type the desktop gives a file of this name ("video/x-ms-wmv"),
    // "application/octet-stream" when it knows none.
    static wxString GuessMimeType(const wxString& name);

    // The desktop's description of a content type ("HTML document").
    static wxString DescribeContentType(const wxString& contentType);

    // A file size as the desktop writes it ("1.2 kB").
    static wxString FormatSize(unsigned long long bytes);

    // A character in lower case the Unicode way, whatever the locale.
    static wxChar ToLower(wxChar c);
};

} // namespace Quire::Viewer
