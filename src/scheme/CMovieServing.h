#pragma once

#include "movie/CMovieRecoder.h"
#include "movie/CMovieScripting.h"

#include <wx/string.h>

#include <string>

// What the scheme serves for a movie of the book: converted from the
// book's code page where it is old (CMovieConversion), and given the
// scripting block where it is ActionScript 1 or 2 (CMovieScripting), or at
// least its print actions for the page (CPrintActions), or, in
// ActionScript 3, a PrintJob that reaches the page (CPrintJobMovie), packed
// to the file's size where it can be (CMoviePacker). The files on disk
// never change.
class CMovieServing {
public:
    struct CResult {
        std::string m_strMovie; // the bytes to serve; empty: the file as it is
        CMovieRecoder::CResult m_conversion;
        CMovieScripting::CResult m_scripting;
        // Where the bytes differ from the file: "<the file's declared
        // length> <its size> <the served movie's declared length> <its
        // size>", by which the page gives the movie its file's byte counts.
        std::string m_strByteCounts;
    };

    // `codePage` empty: the book names none, and no movie is converted.
    static CResult Of(const std::string& diskPath, const wxString& codePage);

    // The whole movie file, or empty with `reason` set where it is not read
    // (missing, or larger than CMovieRecoder::MAX_MOVIE_BYTES).
    static std::string ReadMovie(const std::string& diskPath, std::string& reason);

private:
    static CResult Rewritten(const std::string& diskPath, const wxString& codePage);
    static std::string ByteCounts(const std::string& diskPath, const std::string& served);
};
