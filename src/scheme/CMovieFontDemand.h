#pragma once

#include "scheme/CBookFiles.h"

#include <wx/string.h>

#include <string>
#include <vector>

// The fonts the player is given for device text are megabytes that it reads
// for every movie, so a page gets them only when a movie it holds may draw
// such text: its request for a font names its movies ("movie=<escaped
// path>", repeated, in the query). A request that names none, or a movie
// the scheme cannot find or read, gets the font.
class CMovieFontDemand {
public:
    // The escaped paths of the movies that the query of `uri` names.
    static std::vector<wxString> MoviesOf(const wxString& uri);

    // Whether a page holding `movies` (escaped paths) gets the font.
    static bool Wanted(const CBookFiles& files, const std::vector<wxString>& movies);

    // What such a page gets instead: a movie that holds no fonts, which the
    // player reads as a font source that adds none, without a warning.
    static const std::string& NoFonts();
};
