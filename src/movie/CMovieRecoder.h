#pragma once

#include "movie/CActionRecoder.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Movies of Flash 5 and earlier store their texts in the code page of the
// Windows they were made on, which the player reads as Windows-1252; from
// version 6 on they store UTF-8. The recoder rewrites an old movie with
// every string converted from the book's code page to UTF-8, and marks it
// version 6 so the player reads them so. A movie it cannot or need not
// convert is left as it is, and the result says why.
class CMovieRecoder {
public:
    enum class EOutcome { Converted, Unchanged };

    struct CResult {
        EOutcome m_eOutcome = EOutcome::Unchanged;
        std::string m_strMovie; // converted, uncompressed; empty when unchanged
        std::string m_strReason;
    };

    // Movies larger than this, on disk or unpacked, are not read.
    static constexpr std::size_t MAX_MOVIE_BYTES = 64U << 20;

    // `iconvName`: the book's code page, by the name the converter knows.
    explicit CMovieRecoder(const wxString& iconvName);

    CResult Convert(const std::string& movie) const;

    // Why a movie whose first bytes (its 8-byte header) are `header` is left
    // whatever follows, or empty: the rest need not be read to know.
    std::string ReasonToLeave(const std::string& header) const;

    // What follows a movie's 8-byte header, unpacked when compressed with
    // zlib or LZMA and cut at the length the header declares. Throws
    // CMovieRefusal for anything else than a movie.
    static std::string Body(const std::string& movie);
    // The movie body `body` (from Body) of a movie of `version` with every
    // string of its actions rewritten by `convert` and their GetURLs by
    // `replaceGetUrl`; its texts, labels and names stay. Throws
    // CMovieRefusal where the actions cannot be rewritten.
    static std::string RecodeActions(std::string_view body, std::uint8_t version,
                                     const CActionRecoder::FConvert& convert,
                                     const CActionRecoder::FReplaceGetUrl& replaceGetUrl);
    // Calls `visit` with every string that a conversion would rewrite in the
    // movie body `body` (from Body), in the order of the movie. Throws
    // CMovieRefusal where a conversion would refuse the movie's structure.
    static void EachString(std::string_view body, const std::function<void(std::string_view)>& visit);

private:
    wxString m_strCodePage;
};
