#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// The local files that "file:" URLs name.
class CFileUrl {
public:
    // Whether `url` has the "file" scheme, in any letter case.
    static bool IsFileUrl(const wxString& url);

    // The path that the file URL `url` names: the host empty or "localhost",
    // query and fragment dropped, escapes decoded as UTF-8. False, with `path`
    // untouched, for any other URL and for escapes that name no path.
    static bool ToPath(const wxString& url, wxString& path);
};

} // namespace Quire::Viewer
