/*
 * Keeps one table from Windows font names to the families that stand in for them, and looks names
 * up in it. Entries gives out the whole table, from which CFontAliasConfig writes its aliases;
 * FamilyOf searches it row by row, and MovieFamily is that search for one fixed name. Korean fonts
 * have separate rows for their Hangul and Latin names, which need changing together.
 */
#include "compat/CWindowsFonts.h"

namespace {

const char NANUM_GOTHIC[] = "NanumGothic";
const char NANUM_MYEONGJO[] = "NanumMyeongjo";
const char NANUM_GOTHIC_CODING[] = "NanumGothicCoding";

} // namespace

// The table is built on the first call and lives until the program ends, so callers may hold the
// reference. A row's kind picks the generic family that CFontAliasConfig names as the default.
const std::vector<CWindowsFonts::CEntry>& CWindowsFonts::Entries()
{
    using K = EKind;
    // The fixed-width Korean faces (…체) all become NanumGothicCoding, the
    // one fixed-width Nanum family with a full Hangul set.
    static const std::vector<CEntry> entries = {
        {u8"굴림", NANUM_GOTHIC, K::Sans},
        {"Gulim", NANUM_GOTHIC, K::Sans},
        {u8"새굴림", NANUM_GOTHIC, K::Sans},
        {"New Gulim", NANUM_GOTHIC, K::Sans},
        {u8"돋움", NANUM_GOTHIC, K::Sans},
        {"Dotum", NANUM_GOTHIC, K::Sans},
        {u8"맑은 고딕", NANUM_GOTHIC, K::Sans},
        {"Malgun Gothic", NANUM_GOTHIC, K::Sans},
        {u8"바탕", NANUM_MYEONGJO, K::Serif},
        {"Batang", NANUM_MYEONGJO, K::Serif},
        {u8"궁서", NANUM_MYEONGJO, K::Serif},
        {"Gungsuh", NANUM_MYEONGJO, K::Serif},
        {u8"굴림체", NANUM_GOTHIC_CODING, K::Typewriter},
        {"GulimChe", NANUM_GOTHIC_CODING, K::Typewriter},
        {u8"돋움체", NANUM_GOTHIC_CODING, K::Typewriter},
        {"DotumChe", NANUM_GOTHIC_CODING, K::Typewriter},
        {u8"바탕체", NANUM_GOTHIC_CODING, K::Typewriter},
        {"BatangChe", NANUM_GOTHIC_CODING, K::Typewriter},
        {u8"궁서체", NANUM_GOTHIC_CODING, K::Typewriter},
        {"GungsuhChe", NANUM_GOTHIC_CODING, K::Typewriter},
        {"Arial", "Liberation Sans", K::Sans},
        {"Helvetica", "Liberation Sans", K::Sans},
        {"Tahoma", "Liberation Sans", K::Sans},
        {"MS Sans Serif", "Liberation Sans", K::Sans},
        {"Microsoft Sans Serif", "Liberation Sans", K::Sans},
        // Verdana is wide; DejaVu Sans, drawn from the same model, keeps
        // its widths closest.
        {"Verdana", "DejaVu Sans", K::Sans},
        {"Times New Roman", "Liberation Serif", K::Serif},
        {"Times", "Liberation Serif", K::Serif},
        {"Courier New", "Liberation Mono", K::Typewriter},
        {"Courier", "Liberation Mono", K::Typewriter},
    };
    return entries;
}

wxString CWindowsFonts::FamilyOf(const wxString& windowsName)
{
    // The names are UTF-8, so they are converted explicitly; the plain wxString constructor would
    // read them in the current locale's encoding. The whole name has to match: "gulimche" gives
    // NanumGothicCoding, "Gulim Bold" gives an empty string.
    for (const CEntry& entry : Entries())
        if (wxString::FromUTF8(entry.m_szWindowsName).CmpNoCase(windowsName) == 0)
            return wxString::FromUTF8(entry.m_szFamily);
    return {};
}

// Asks the table, so changing the 굴림 row changes the movies' font too; without that row the result
// would be empty.
wxString CWindowsFonts::MovieFamily()
{
    return FamilyOf(wxString::FromUTF8(u8"굴림"));
}
