#pragma once

#include <wx/string.h>

#include <string>

// The fontconfig configuration the viewer's own processes read: the one
// they would have read (the system's, or the reader's FONTCONFIG_FILE),
// then aliases from the Windows font names books use to the families that
// stand in for them (CWindowsFonts). The reader's files are never touched.
class CFontAliasConfig {
public:
    // The configuration's text, including `baseConfigFile` first (none when
    // empty).
    static std::string Text(const wxString& baseConfigFile);
};
