/*
 * Lets wxURI split the address and returns its server part, except for file URLs.
 */
#include "address/CUrlHost.h"

#include <wx/uri.h>

namespace Quire::Viewer {

wxString CUrlHost::GetHostName(const wxString& text)
{
    const wxURI uri(text);
    if (!uri.HasScheme() || uri.GetScheme().CmpNoCase(wxS("file")) == 0)
        return wxString();
    return uri.GetServer();
}

} // namespace Quire::Viewer
