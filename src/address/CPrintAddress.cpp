/*
 * Tells print addresses by lower-casing a copy and testing how it starts.
 */
#include "address/CPrintAddress.h"

namespace Quire::Viewer {

bool CPrintAddress::Is(const wxString& text)
{
    const wxString lower = text.Lower();
    return lower.StartsWith(wxS("print:")) || lower.StartsWith(wxS("printasbitmap:"));
}

} // namespace Quire::Viewer
