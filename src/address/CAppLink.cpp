/*
 * Defines the wxString form of the link marker.
 */
#include "address/CAppLink.h"

namespace Quire::Viewer {

// Derived from MARKER_UTF8, so both searches match the same text.
const wxString CAppLink::MARKER = wxString::FromUTF8(MARKER_UTF8.data(), MARKER_UTF8.size());

} // namespace Quire::Viewer
