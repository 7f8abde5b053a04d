#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// The folder for the files the viewer generates, without trailing separator
// (the root aside).
// Windows took the common application data folder, which every user may
// write; a fixed file there is open to tampering, so here it is the user's
// cache folder: $XDG_CACHE_HOME, else the home folder's ".cache". Empty text
// when no home folder is known.
wxString GetCommonAppDataFolder();

} // namespace Quire::Viewer
