#pragma once

#include "movie/CMovieRecoder.h"

#include <wx/string.h>

#include <string>

// Old movies of the book are served converted so that the player reads
// their strings in the book's code page (CMovieRecoder says how); the
// files on disk never change.
class CMovieConversion {
public:
    // The movie at `diskPath`, read whole, converted from `codePage`; a file
    // that cannot be read, or is larger than the recoder reads, is left.
    static CMovieRecoder::CResult Of(const std::string& diskPath, const wxString& codePage);
};
