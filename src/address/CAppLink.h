#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// The marker by which a page's link asks the viewer for a service:
// "…#app:<command>@<parameters>". Protocol words compare exactly.
class CAppLink {
public:
    static const wxString MARKER;

    // Where the marker starts in `text`, or wxString::npos.
    static size_t Find(const wxString& text) { return text.find(MARKER); }

    static bool Contains(const wxString& text) { return Find(text) != wxString::npos; }
};

} // namespace Quire::Viewer
