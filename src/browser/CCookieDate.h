#pragma once

#include <ctime>
#include <optional>
#include <string>

// The date of a cookie's `expires`, read as browsers read it: the tokens of
// a time, a day, a month's name and a year in any order and with any
// separators ("Fri, 31 Dec 2100 23:59:59 GMT", "Friday, 31-Dec-00 ..."),
// always in UTC.
class CCookieDate {
public:
    // Seconds since the epoch; none when the text is no date.
    static std::optional<std::time_t> Parse(const std::string& text);
};
