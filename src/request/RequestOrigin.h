#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// Whether a navigation text is a request link ("#app:") from a page that may
// not ask: only the book's own pages, shown from local `file:` URLs, may ask
// for services. A web page reached by a link may not, and its "#app:" link
// is then an ordinary navigation.
bool IsForeignRequest(const wxString& navigationText);

} // namespace Quire::Viewer
