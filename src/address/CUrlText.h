#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// The text of a URL as book pages were written and as the request cycle reads
// it. The web engine percent-escapes what pages wrote plainly; this decodes
// the escapes of non-ASCII characters (UTF-8) and of blank, '"', '<', '>' and
// '`'. Every other escape stays as it stands, so "%23" is never taken for
// the "#" that separates parameters.
class CUrlText {
public:
    static wxString FromEngine(const wxString& engineUrl);
};

} // namespace Quire::Viewer
