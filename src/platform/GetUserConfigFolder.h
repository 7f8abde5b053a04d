#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// The folder for the user's settings, without trailing separator:
// $XDG_CONFIG_HOME, else the home folder's ".config".
wxString GetUserConfigFolder();

} // namespace Quire::Viewer
