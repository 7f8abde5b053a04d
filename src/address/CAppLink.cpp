/*
 * Defines the marker text that the header's inline searches look for.
 */
#include "address/CAppLink.h"

namespace Quire::Viewer {

const wxString CAppLink::MARKER = wxS("#app:");

} // namespace Quire::Viewer
