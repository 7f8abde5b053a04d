#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// The legacy code page that the viewer writes its generated page in, by the
// name the converter (iconv) knows. The viewer sets it at start-up from the
// user's locale or choice; until then it is "CP1252", the code page Windows
// gives a locale that has none of its own.
class CCodePageSetting {
public:
    static void Set(const wxString& iconvName);
    static wxString Get();
};

} // namespace Quire::Viewer
