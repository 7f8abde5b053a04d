#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// The folder for what the viewer keeps for its user that would be lost with
// harm (what each book saved): $XDG_DATA_HOME, else the home folder's
// ".local/share". No trailing separator (the root aside); empty text when no
// home folder is known.
wxString GetUserDataFolder();

} // namespace Quire::Viewer
