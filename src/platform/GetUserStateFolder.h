#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// The folder for what the viewer keeps between runs for its user (the
// recent books): $XDG_STATE_HOME, else the home folder's ".local/state".
// No trailing separator (the root aside); empty text when no home folder is
// known.
wxString GetUserStateFolder();

} // namespace Quire::Viewer
