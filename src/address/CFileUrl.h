#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// The local files that "file:" URLs name, and the `file://` form in which
// the viewer's logic, the trace and the pages speak of book files.
class CFileUrl {
public:
    // "file://": followed by an absolute path, the URL of a book file.
    static const wxString PREFIX;

    // Whether `url` has the "file" scheme, in any letter case.
    static bool IsFileUrl(const wxString& url);

    // Whether `text` is a `file:` URL of this machine: no authority, an
    // empty one or "localhost", the scheme and host in any letter case.
    static bool IsLocalFileUrl(const wxString& text);

    // The `file://` URL of an absolute path, the path unchanged: the text
    // form that the trace and the request cycle read.
    static wxString FromPath(const wxString& path) { return PREFIX + path; }

    // `path` with "%", "#" and "?" escaped, so that as part of a URL it still
    // names the same file; every other character stays.
    static wxString EscapePath(const wxString& path);

    // The path that the file URL `url` names: the host empty or "localhost",
    // query and fragment dropped, escapes decoded as UTF-8. False, with `path`
    // untouched, for any other URL and for escapes that name no path.
    static bool ToPath(const wxString& url, wxString& path);

    // `url` without its `file://` prefix (in any letter case); false, with
    // `rest` untouched, for a text without it.
    static bool StripPrefix(const wxString& url, wxString& rest);
};

} // namespace Quire::Viewer
