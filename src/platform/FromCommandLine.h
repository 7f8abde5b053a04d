#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// Text of a command-line argument or environment value. Such bytes arrive
// without an encoding; book texts are UTF-8 whatever the locale says, so
// UTF-8 comes first, then the locale's encoding. Bytes that are neither show
// as U+FFFD: wx would otherwise decode some of them into characters outside
// Unicode.
wxString FromCommandLine(const char* argument);

} // namespace Quire::Viewer
