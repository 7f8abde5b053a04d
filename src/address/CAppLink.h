#pragma once

#include <wx/string.h>

#include <string_view>

namespace Quire::Viewer {

// The marker by which a page's link asks the viewer for a service:
// "…#app:<command>@<parameters>". Protocol words compare exactly.
class CAppLink {
public:
    static constexpr std::string_view MARKER_UTF8 = "#app:";
    static const wxString MARKER;

    // Where the marker starts in `text`, or wxString::npos.
    static size_t Find(const wxString& text) { return text.find(MARKER); }

    static bool Contains(const wxString& text) { return Find(text) != wxString::npos; }

    // The same in UTF-8 text, as the book check and the movie survey read it.
    static size_t FindUtf8(std::string_view text) { return text.find(MARKER_UTF8); }
    static bool ContainsUtf8(std::string_view text) { return FindUtf8(text) != std::string_view::npos; }
};

} // namespace Quire::Viewer
