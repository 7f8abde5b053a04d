#pragma once

#include <wx/string.h>

#include <vector>

// The Windows fonts that books name, in pages and in movies, each with the
// family of this desktop that stands in for it: metric-compatible where one
// exists (Liberation), the Nanum families for the Korean ones. One table
// serves the pages' fontconfig aliases and the Flash player's device fonts.
class CWindowsFonts {
public:
    // What a name looks like.
    enum class EKind { Sans, Serif, Typewriter };

    struct CEntry {
        const char* m_szWindowsName; // UTF-8
        const char* m_szFamily;
        EKind m_eKind;
    };

    static const std::vector<CEntry>& Entries();

    // The family that stands in for `windowsName` (letter case ignored, as
    // Windows did), or empty when the table has no such name.
    static wxString FamilyOf(const wxString& windowsName);

    // The family the Flash player draws device text in, whatever the name:
    // the one 굴림 maps to, which has Hangul (the player takes every glyph
    // of a text from one font).
    static wxString MovieFamily();
};
