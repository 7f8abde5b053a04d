/*
 * Reads a cookie date by cutting the text at delimiters and giving each token to the first part,
 * still unfilled, that it fits. Parse tries time, day, month and year in that sequence, then
 * checks the ranges and lets DaysFromCivil turn the date into days since 1970. Tokens that fit
 * nothing, such as "GMT", are passed over, and the time is taken as UTC.
 */
#include "browser/CCookieDate.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace {

bool IsDelimiter(unsigned char c)
{
    // The colon (0x3A) is no delimiter, so "08:49:37" stays one token for ReadTime.
    return c == 0x09 || (c >= 0x20 && c <= 0x2F) || (c >= 0x3B && c <= 0x40) || (c >= 0x5B && c <= 0x60)
           || (c >= 0x7B && c <= 0x7E);
}

// The leading digits of `token`, if there are `least` to `most` of them.
std::optional<int> Digits(const std::string& token, size_t least, size_t most, size_t& end)
{
    end = 0;
    while (end < token.size() && std::isdigit(static_cast<unsigned char>(token[end])))
        ++end;
    // The whole run of digits is counted, so "1994" fails as a day of 1 to 2 digits instead of
    // being read as 19.
    if (end < least || end > most)
        return std::nullopt;
    return std::atoi(token.substr(0, end).c_str());
}

bool ReadTime(const std::string& token, int& hour, int& minute, int& second)
{
    std::array<int, 3> parts{};
    size_t at = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        size_t length = 0;
        const std::optional<int> value = Digits(token.substr(at), 1, 2, length);
        if (!value)
            return false;
        parts[i] = *value;
        at += length;
        if (i < 2) {
            if (at >= token.size() || token[at] != ':')
                return false;
            ++at;
        }
    }
    // Set only once all three parts are read, so a token that fails leaves the caller's values
    // alone.
    hour = parts[0];
    minute = parts[1];
    second = parts[2];
    return true;
}

int MonthOf(const std::string& token)
{
    static const char* const names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    if (token.size() < 3)
        return 0;
    std::string start;
    for (size_t i = 0; i < 3; ++i)
        start += static_cast<char>(std::tolower(static_cast<unsigned char>(token[i])));
    for (int i = 0; i < 12; ++i)
        if (start == names[i])
            return i + 1;
    return 0;
}

// Days from 1970-01-01 to the date, proleptic Gregorian.
long long DaysFromCivil(int year, int month, int day)
{
    // The year is counted from March, which puts the leap day last: January and February belong to
    // the year before.
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the era is 4 and dayOfEra 135080, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

} // namespace

std::optional<std::time_t> CCookieDate::Parse(const std::string& text)
{
    bool haveTime = false, haveDay = false, haveMonth = false, haveYear = false;
    int hour = 0, minute = 0, second = 0, day = 0, month = 0, year = 0;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsDelimiter(static_cast<unsigned char>(text[at])))
            ++at;
        size_t end = at;
        while (end < text.size() && !IsDelimiter(static_cast<unsigned char>(text[end])))
            ++end;
        const std::string token = text.substr(at, end - at);
        at = end;
        if (token.empty())
            continue;
        size_t length = 0;
        // The time is tried first because "08:49:37" also starts with two digits and would pass
        // for the day.
        if (!haveTime && ReadTime(token, hour, minute, second)) {
            haveTime = true;
        } else if (const std::optional<int> value = Digits(token, 1, 2, length); !haveDay && value) {
            haveDay = true;
            day = *value;
        } else if (!haveMonth && MonthOf(token) != 0) {
            haveMonth = true;
            month = MonthOf(token);
        } else if (const std::optional<int> yearValue = Digits(token, 2, 4, length); !haveYear && yearValue) {
            haveYear = true;
            year = *yearValue;
        }
    }
    // "94" becomes 1994 and "24" becomes 2024; values from 100 up stay as read.
    if (haveYear && year >= 70 && year <= 99)
        year += 1900;
    else if (haveYear && year >= 0 && year <= 69)
        year += 2000;
    if (!haveTime || !haveDay || !haveMonth || !haveYear || day < 1 || day > 31 || year < 1601 || hour > 23
        || minute > 59 || second > 59)
        return std::nullopt;
    const long long seconds = hour * 3600LL + minute * 60LL + second;
    return static_cast<std::time_t>(DaysFromCivil(year, month, day) * 86400LL + seconds);
}
