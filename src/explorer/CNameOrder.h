#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// The order in which the explorer lists names, as file managers do: letter
// case ignored and runs of digits compared by their value, so "page2" comes
// before "page10". Names equal in that order fall back to their exact text.
class CNameOrder {
public:
    // Negative, zero or positive as `a` sorts before, with or after `b`.
    static int Compare(const wxString& a, const wxString& b);
};

} // namespace Quire::Viewer
