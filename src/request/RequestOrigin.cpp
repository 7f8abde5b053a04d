#include "request/RequestOrigin.h"

#include "address/CAppLink.h"
#include "address/CFileUrl.h"

namespace Quire::Viewer {

bool IsForeignRequest(const wxString& navigationText)
{
    // The prefix first: it is short, while the marker search reads the
    // whole text.
    return !CFileUrl::IsLocalFileUrl(navigationText) && CAppLink::Contains(navigationText);
}

} // namespace Quire::Viewer
