/*
 * Asks fontconfig which file serves a family, and can point the process at another configuration.
 * The search builds a pattern from family, weight and upright slant, completes it by substitution
 * and copies path and names out of the best match.
 */
#include "platform/CDesktopFonts.h"

#include "platform/CProgramEnvironment.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace Quire::Viewer {

namespace {

struct CPatternFree {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using CPattern = std::unique_ptr<FcPattern, CPatternFree>;

} // namespace

bool CDesktopFonts::Find(const wxString& family, CFontFile& file, EWeight weight)
{
    const std::string name = family.utf8_string();
    CPattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight == EWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must run before the match: the first applies the configuration's rules,
    // the second fills in properties still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    CPattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* path = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch)
        return false;
    // The string belongs to `match`, so it is copied while the pattern lives.
    file.m_strPath = wxString::FromUTF8(reinterpret_cast<const char*>(path));
    file.m_fullNames.clear();
    FcChar8* fullName = nullptr;
    for (int i = 0; FcPatternGetString(match.get(), FC_FULLNAME, i, &fullName) == FcResultMatch; ++i)
        file.m_fullNames.push_back(wxString::FromUTF8(reinterpret_cast<const char*>(fullName)));
    return true;
}

void CDesktopFonts::UseConfigFile(const wxString& file)
{
    CProgramEnvironment::SetForViewer("FONTCONFIG_FILE", file.utf8_string());
}

} // namespace Quire::Viewer
