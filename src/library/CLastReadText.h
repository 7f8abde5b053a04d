#pragma once

#include <wx/string.h>

#include <cstdint>

// When a book was last read, as the library says it in the reader's
// language: the time today, "Yesterday", else the date.
class CLastReadText {
public:
    // `when` and `now` in seconds since 1970, read in the local time zone;
    // empty text when `when` is unknown (0).
    static wxString Of(std::int64_t when, std::int64_t now);
};
