#include "compat/CFontAliasConfig.h"

#include "compat/CWindowsFonts.h"

namespace {

std::string XmlText(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// Where the family that stands in is not installed, the name keeps at least
// its look.
const char* Generic(CWindowsFonts::EKind kind)
{
    switch (kind) {
    case CWindowsFonts::EKind::Serif: return "serif";
    case CWindowsFonts::EKind::Typewriter: return "monospace";
    case CWindowsFonts::EKind::Sans: break;
    }
    return "sans-serif";
}

} // namespace

std::string CFontAliasConfig::Text(const wxString& baseConfigFile)
{
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                       "<fontconfig>\n";
    if (!baseConfigFile.empty())
        text += "  <include ignore_missing=\"yes\">" + XmlText(baseConfigFile.utf8_string()) + "</include>\n";
    // Preferred ahead of the name with its binding: WebKit takes a family
    // only when fontconfig's answer is the name asked for or bound to it.
    for (const CWindowsFonts::CEntry& entry : CWindowsFonts::Entries())
        text += "  <alias binding=\"same\"><family>" + XmlText(entry.m_szWindowsName) + "</family><prefer><family>"
                + XmlText(entry.m_szFamily) + "</family></prefer><default><family>" + Generic(entry.m_eKind)
                + "</family></default></alias>\n";
    text += "</fontconfig>\n";
    return text;
}
