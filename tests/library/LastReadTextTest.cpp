/*
 * Checks the wording CLastReadText::Of gives a time, relative to a fixed "now" passed in, so the
 * clock does not matter.
 */
#include "library/CLastReadText.h"

#include <wx/datetime.h>

#include <gtest/gtest.h>

namespace {

// Reads the values as local time, so the expected hours do not hang on one time zone.
std::int64_t At(int year, wxDateTime::Month month, int day, int hour, int minute)
{
    return wxDateTime(day, month, year, hour, minute).GetTicks();
}

TEST(LastReadTextTest, TodayAndYesterdayByTimeOtherDaysByDate)
{
    // The calendar day decides, not the hours passed: 23:59 on 1 March is under ten hours earlier,
    // yet reads "Yesterday".
    const std::int64_t now = At(2026, wxDateTime::Mar, 2, 9, 30);
    // (when, the text)
    const struct {
        std::int64_t when;
        const char* text;
    } cases[] = {
        {At(2026, wxDateTime::Mar, 2, 8, 5), "Today, 08:05"},
        {At(2026, wxDateTime::Mar, 2, 0, 0), "Today, 00:00"},
        // Across the month's end.
        {At(2026, wxDateTime::Mar, 1, 23, 59), "Yesterday, 23:59"},
        {At(2026, wxDateTime::Feb, 28, 12, 0), "2026-02-28"},
        {At(2025, wxDateTime::Dec, 31, 12, 0), "2025-12-31"},
        {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLastReadText::Of(c.when, now), wxString::FromUTF8(c.text)) << c.when;
}

} // namespace
