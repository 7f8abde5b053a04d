#pragma once

#include <wx/string.h>

#include <vector>

namespace Quire::Viewer {

// The desktop's fonts as its font service knows them (fontconfig here).
class CDesktopFonts {
public:
    // An installed font file and the full names its faces go by.
    struct CFontFile {
        wxString m_strPath;
        std::vector<wxString> m_fullNames;
    };

    enum class EWeight { Regular, Bold };

    // The installed file that serves `family` in its upright face of
    // `weight`, as `fc-match` would answer; false when the service names
    // none. A file stands in for a family or face that is not installed, as
    // for any request.
    static bool Find(const wxString& family, CFontFile& file, EWeight weight = EWeight::Regular);

    // Has this process and its web processes read `file` instead; the
    // programs it starts keep the reader's configuration. Must run before
    // anything in the process asks for a font.
    static void UseConfigFile(const wxString& file);
};

} // namespace Quire::Viewer
