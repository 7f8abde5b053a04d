#include "startup/CFontAliases.h"

#include "compat/CFontAliasConfig.h"
#include "platform/CDesktopFonts.h"
#include "platform/CPrivateFile.h"

#include <cstdlib>

#ifndef QUIRE_FONTCONFIG_FILE
#error "QUIRE_FONTCONFIG_FILE names the system's fontconfig configuration"
#endif

namespace {

const char CONFIG_NAME[] = "fonts.conf";

} // namespace

wxString CFontAliases::BaseConfigFile()
{
    // Read from the environment rather than asked of fontconfig, which would
    // load its configuration in this process before the aliases are in it.
    const char* reader = std::getenv("FONTCONFIG_FILE");
    return reader && *reader ? wxString::FromUTF8(reader) : wxString::FromUTF8(QUIRE_FONTCONFIG_FILE);
}

bool CFontAliases::Install(const wxString& folder)
{
    wxString base = BaseConfigFile();
    const wxString own = folder + (folder.EndsWith(wxS("/")) ? wxS("") : wxS("/")) + CONFIG_NAME;
    // A viewer started by a viewer inherits the file; including it in
    // itself would loop.
    if (base == own)
        base = wxString::FromUTF8(QUIRE_FONTCONFIG_FILE);
    if (!Quire::Viewer::CPrivateFile::Write(folder, CONFIG_NAME, CFontAliasConfig::Text(base)))
        return false;
    Quire::Viewer::CDesktopFonts::UseConfigFile(own);
    return true;
}
