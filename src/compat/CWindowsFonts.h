#pragma once

#include <wx/string.h>

#include <vector>

// The Windows fonts that books name, in pages and in movies, each with the
// family of this desktop that stands in for it: metric-compatible where one
// exists (Liberation), the Nanum families for the Korean ones. One table
// serves the pages' fontconfig aliases and the Flash player's device fonts.
class CWindowsFonts {
public:
    // What a name looks like, which is also what the player falls back to
    // for a name it does not know.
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

    // The family the player draws device text of a kind in: one with Hangul,
    // since the player takes every glyph from the one font.
    static wxString MovieFamily(EKind kind);
};
