#include "request/RequestOrigin.h"

namespace Quire::Viewer {

namespace {

// A `file:` URL of this machine: no authority, an empty one or "localhost".
bool IsLocalFileUrl(const wxString& text)
{
    const wxString lower = text.Left(17).Lower();
    wxString rest;
    if (!lower.StartsWith(wxS("file:"), &rest))
        return false;
    if (!rest.StartsWith(wxS("//"), &rest))
        return true;
    return rest.StartsWith(wxS("/")) || rest.StartsWith(wxS("localhost/"));
}

} // namespace

bool IsForeignRequest(const wxString& navigationText)
{
    return navigationText.Contains(wxS("#app:")) && !IsLocalFileUrl(navigationText);
}

} // namespace Quire::Viewer
