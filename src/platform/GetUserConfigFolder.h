#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// The folder for the user's settings, without trailing separator (the root
// aside): $XDG_CONFIG_HOME, else the home folder's ".config". Empty text when
// no home folder is known.
wxString GetUserConfigFolder();

} // namespace Quire::Viewer
