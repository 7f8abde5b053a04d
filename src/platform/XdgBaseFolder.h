#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// A per-user folder as the XDG base directory rules give it: the absolute
// path in the environment variable `variable`, else `underHome` in the
// home folder. No trailing separator (the root aside); empty text when no
// home folder is known.
wxString XdgBaseFolder(const char* variable, const wxString& underHome);

} // namespace Quire::Viewer
