#pragma once

#include <wx/string.h>

// Gives the viewer's processes (and the web processes they start, which
// inherit the environment) a fontconfig configuration that adds the Windows
// font names' aliases to the one they would have read. The reader's own
// configuration files are left as they are.
class CFontAliases {
public:
    // Writes the configuration into the private `folder` and points
    // FONTCONFIG_FILE at it. Must run before anything asks for a font.
    // False, with the environment unchanged, when it cannot be written.
    static bool Install(const wxString& folder);

    // The configuration fontconfig reads without the viewer's: the reader's
    // FONTCONFIG_FILE, else the system's.
    static wxString BaseConfigFile();
};
