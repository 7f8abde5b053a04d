/*
 * Checks how cookie dates are parsed and how a cookie jar orders, replaces, expires and persists
 * cookies. Most tests write cookie text as a page would and compare the string the jar reads back;
 * the time is passed in as a value, so expiry is tested without waiting. The last tests give the
 * jar a file in a temporary folder, call Load before the first write, and then look at what a
 * second jar or the file itself holds.
 */
#include "browser/CCookieDate.h"
#include "browser/CCookieJar.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// 2026-12-14 12:00:00 UTC.
constexpr std::time_t NOW = 1797249600;
const std::string PAGE = "/media/cdrom/lesson/1.htm";

TEST(CookieDateTest, ReadsTheDatesPagesWrite)
{
    // The optional keeps epoch 0, a valid date, apart from text that is no date. Two-digit years
    // are traced as 99 to 1999 (946684799 is its last second) and 26 to 2026.
    const struct {
        const char* text;
        std::optional<std::time_t> expected;
    } cases[] = {
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Fri, 31 Dec 2100 23:59:59 GMT", 4133980799},
        {"Friday, 31-Dec-99 23:59:59 GMT", 946684799}, // two-digit years before 70 are 19xx
        {"Mon, 14-Dec-26 12:00:00 GMT", NOW},          // and after, 20xx
        {"Mon Dec 14 2026 12:00:00 GMT+0900", NOW},    // Date's toString(): read as UTC, as browsers do
        {"14 dec 2026 12:00:00", NOW},
        {"Mon, 14 Dec 2026", std::nullopt}, // no time
        {"Mon, 32 Dec 2026 12:00:00 GMT", std::nullopt},
        {"Mon, 14 Dec 2026 24:00:00 GMT", std::nullopt},
        {"", std::nullopt},
        {"tomorrow", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCookieDate::Parse(c.text), c.expected) << c.text;
}

// Reads back at the moment of writing, so one expected string covers the new cookie and its effect
// on the others. Write has to report success here even when the jar keeps nothing, as for empty
// text.
std::string Set(CCookieJar& jar, const std::string& text, const std::string& page = PAGE, std::time_t now = NOW)
{
    std::string failure;
    EXPECT_TRUE(jar.Write(text, page, now, failure)) << failure;
    return jar.Read(page, now);
}

TEST(CookieJarTest, PagesReadWhatTheySetUnderItsPath)
{
    CCookieJar jar;
    EXPECT_EQ(Set(jar, "last=3"), "last=3");
    // Blanks around the name and the value are dropped.
    EXPECT_EQ(Set(jar, " score = 90 ; path=/media/cdrom"), "last=3; score=90");
    EXPECT_EQ(Set(jar, "last=4"), "last=4; score=90");     // replaced in place
    EXPECT_EQ(Set(jar, "bare"), "last=4; bare; score=90"); // no name; the page's folder first
    // Longer paths first; a folder's cookies are not its neighbour's.
    EXPECT_EQ(Set(jar, "score=95; path=/media/cdrom/lesson/"), "score=95; last=4; bare; score=90");
    EXPECT_EQ(jar.Read("/media/cdrom/index.htm", NOW), "score=90");
    EXPECT_EQ(jar.Read("/media/cdrom/lessons/1.htm", NOW), "score=90");
    // "/media/cdrom2" starts with the text "/media/cdrom", so a match has to end at a folder
    // boundary and not just compare prefixes.
    EXPECT_EQ(jar.Read("/media/cdrom2/index.htm", NOW), "");
    EXPECT_EQ(Set(jar, "whole=1; path=/"), "score=95; last=4; bare; score=90; whole=1");
}

TEST(CookieJarTest, ExpiryDecidesHowLongACookieStays)
{
    CCookieJar jar;
    Set(jar, "a=1; expires=Fri, 31 Dec 2100 23:59:59 GMT");
    Set(jar, "b=2; max-age=60");
    Set(jar, "c=3; max-age=60; expires=Thu, 01 Jan 1970 00:00:00 GMT"); // max-age wins
    EXPECT_EQ(jar.Read(PAGE, NOW), "a=1; b=2; c=3");
    // One second past the lifetime of b and c. Both are read again at NOW below, so reading at a
    // later time must hide expired cookies without removing them.
    EXPECT_EQ(jar.Read(PAGE, NOW + 61), "a=1");
    // Deleted by a past date or a max-age of 0, whatever the value.
    EXPECT_EQ(Set(jar, "a=; expires=Thu, 01 Jan 1970 00:00:00 GMT"), "b=2; c=3");
    EXPECT_EQ(Set(jar, "b=x; max-age=0"), "c=3");
    // A past date for a cookie of another path deletes nothing here.
    EXPECT_EQ(Set(jar, "c=; path=/elsewhere; max-age=-1"), "c=3");
}

TEST(CookieJarTest, RefusesWhatNoBrowserKeeps)
{
    CCookieJar jar;
    EXPECT_EQ(Set(jar, ""), "");
    EXPECT_EQ(Set(jar, "big=" + std::string(CCookieJar::LONGEST_COOKIE, 'x')), "");
    // The loop sets MOST_COOKIES + 1 different names, so exactly one, n0, has to give way.
    for (size_t i = 0; i <= CCookieJar::MOST_COOKIES; ++i)
        Set(jar, "n" + std::to_string(i) + "=" + std::to_string(i));
    const std::string all = jar.Read(PAGE, NOW);
    EXPECT_EQ(all.find("n0="), std::string::npos) << "the oldest makes room";
    EXPECT_NE(all.find("n1=1"), std::string::npos);
    EXPECT_NE(all.find("n50=50"), std::string::npos);
}

class KeptCookiesTest : public testing::Test {
protected:
    wxString File() const { return m_home.Path("book/cookies.json"); }
    TempFolder m_home;
};

TEST_F(KeptCookiesTest, CookiesWithAnExpiryOutliveTheReading)
{
    {
        CCookieJar jar(File());
        std::string failure;
        ASSERT_TRUE(jar.Load(failure)) << failure;
        Set(jar, "last=7; expires=Fri, 31 Dec 2100 23:59:59 GMT; path=/media");
        Set(jar, "soon=1; max-age=60");
        Set(jar, "session=1");
    }
    CCookieJar next(File());
    std::string failure;
    ASSERT_TRUE(next.Load(failure)) << failure;
    // The second jar knows only what the file holds: session had no expiry and was not kept. soon
    // comes first because its path, the page's folder, is longer than /media.
    EXPECT_EQ(next.Read(PAGE, NOW), "soon=1; last=7");
    EXPECT_EQ(next.Read(PAGE, NOW + 3600), "last=7");
}

TEST_F(KeptCookiesTest, ADamagedFileLeavesTheBookWithCookiesOfThisReadingOnly)
{
    m_home.MakeFile("book/cookies.json", "[{\"name\": \"la");
    CCookieJar jar(File());
    std::string failure;
    EXPECT_FALSE(jar.Load(failure));
    EXPECT_NE(failure.find("cannot be read"), std::string::npos) << failure;
    // This cookie has an expiry and would otherwise be saved. Set also requires Write to succeed,
    // so leaving the damaged file alone does not count as a failure.
    EXPECT_EQ(Set(jar, "a=1; max-age=600"), "a=1");
    std::ifstream stream(File().utf8_string());
    std::string kept((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "[{\"name\": \"la") << "the damaged file is left as it was";
}

TEST_F(KeptCookiesTest, AFileThatCannotBeWrittenIsSaidAndTheCookieStillSet)
{
    // A plain file stands where the folder should be, so nothing can be created below it. Load
    // still succeeds, as it does when there is no file yet.
    m_home.MakeFile("book", "not a folder");
    CCookieJar jar(File());
    std::string failure;
    ASSERT_TRUE(jar.Load(failure)) << failure;
    EXPECT_FALSE(jar.Write("a=1; max-age=600", PAGE, NOW, failure));
    EXPECT_NE(failure.find("cannot be written"), std::string::npos) << failure;
    EXPECT_EQ(jar.Read(PAGE, NOW), "a=1");
}

} // namespace
