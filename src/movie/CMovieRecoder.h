#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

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

private:
    wxString m_strCodePage;
};
