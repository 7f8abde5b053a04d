#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// The host of an address, as the commands tell addresses from book files.
class CUrlHost {
public:
    // The host that follows a scheme and "//", without user and port. Empty
    // for a text without scheme, for a scheme without "//" and for "file".
    static wxString GetHostName(const wxString& text);
};

} // namespace Quire::Viewer
