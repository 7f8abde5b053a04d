#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// The absolute path of the running program, links resolved; empty when the
// system does not tell.
wxString GetExecutablePath();

} // namespace Quire::Viewer
