#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// Paths of book files as the viewer writes them: "/" separates, an absolute
// path starts at the root.
class CBookPath {
public:
    static const wxChar SEPARATOR = '/';

    static bool IsAbsolute(const wxString& path) { return path.StartsWith(wxS("/")); }

    // `folder` and `name` joined by one separator.
    static wxString Join(const wxString& folder, const wxString& name)
    {
        return folder.EndsWith(wxS("/")) ? folder + name : folder + SEPARATOR + name;
    }
};

} // namespace Quire::Viewer
