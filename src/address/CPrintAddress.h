#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// Flash's print actions are stored in movies as a getURL of a "print:" or
// "printasbitmap:" address ("print:#bframe"), which the Flash plug-in took
// for itself. No window or program is ever opened for one.
class CPrintAddress {
public:
    // Whether `text` has either scheme, in any letter case.
    static bool Is(const wxString& text);
};

} // namespace Quire::Viewer
