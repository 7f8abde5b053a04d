/*
 * Checks what CMovieSurvey learns from a movie without changing it: version, compression,
 * ActionScript 3, the addresses in its actions, and whether it may draw text in the desktop's
 * fonts. Read never reports failure by throwing in these cases; it fills m_strProblem and leaves
 * the addresses empty. The answer about device text leans to yes, so a movie that cannot be read
 * counts as one that may draw it.
 */
#include "movie/CMovieSurvey.h"

#include "SwfBuilder.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using namespace SwfBuilder;
using ECompression = CMovieSurvey::ECompression;
using namespace std::string_literals;

const std::string END(1, '\0');

std::string GetUrl(const std::string& url, const std::string& window)
{
    return Action(0x83, Str(url) + Str(window));
}

std::string DoAction(const std::string& actions)
{
    // Adds the End action, so callers pass the bare actions.
    return Tag(12, actions + END);
}

// `movie` compressed as a CWS movie of the same version.
std::string Compressed(const std::string& movie)
{
    // Goes into compress as the room there is and comes back as the number of bytes written, to
    // which the buffer is then cut. The first 8 bytes of a movie are never packed, so they are
    // left out here.
    uLongf size = compressBound(static_cast<uLong>(movie.size() - 8));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(movie.data()) + 8,
             static_cast<uLong>(movie.size() - 8));
    packed.resize(size);
    return "CWS" + movie.substr(3, 5) + packed;
}

TEST(MovieSurveyTest, ReadsVersionCompressionAndAddresses)
{
    // The repeated request must be listed once, at its first place. The name _root.clip and the
    // window _self are no addresses, while the upper case of MP3 does not matter.
    const std::string actions = DoAction(GetUrl("#app:link@docs/guide.pdf", "") + PushString("sound/intro.MP3")
                                         + PushString("_root.clip") + PushString("lesson 2.swf")
                                         + GetUrl("#app:link@docs/guide.pdf", "_self"));
    const struct {
        std::string movie;
        int version;
        ECompression compression;
    } cases[] = {
        {Movie(5, actions), 5, ECompression::None},
        {Compressed(Movie(8, actions)), 8, ECompression::Zlib},
        // A sprite's frame actions count as the main timeline's.
        {Movie(6, Tag(39, U16(1) + U16(1) + actions + U16(0))), 6, ECompression::None},
    };
    for (const auto& c : cases) {
        const CMovieSurvey survey = CMovieSurvey::Read(c.movie);
        EXPECT_EQ(survey.m_strProblem, "");
        EXPECT_EQ(survey.m_nVersion, c.version);
        EXPECT_EQ(survey.m_eCompression, c.compression);
        EXPECT_FALSE(survey.m_bActionScript3);
        EXPECT_EQ(survey.m_addresses,
                  (std::vector<std::string>{"#app:link@docs/guide.pdf", "sound/intro.MP3", "lesson 2.swf"}))
            << c.version;
    }
}

TEST(MovieSurveyTest, TellsActionScript3)
{
    // Tag 82 carries ActionScript 3 code and is enough without file attributes. The body of the
    // ZWS movie is no LZMA stream, so its answer cannot come from any tag.
    const struct {
        std::string movie;
        bool actionScript3;
    } cases[] = {
        {Movie(9, Tag(69, "\x08\x00\x00\x00"s)), true},
        {Movie(9, Tag(69, "\x00\x00\x00\x00"s)), false},
        {Movie(9, Tag(82, U32(1) + Str("main") + "abc"s)), true},
        {"ZWS\x0D"s + U32(100) + "lzma"s, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMovieSurvey::Read(c.movie).m_bActionScript3, c.actionScript3);
}

TEST(MovieSurveyTest, BrokenMoviesTellWhy)
{
    // In order: a wrong signature, a header cut after three bytes, an action that declares 9 bytes
    // where one follows, and a damaged zlib stream.
    for (const std::string& movie :
         {"GIF89a"s, "FWS"s, Movie(6, DoAction("\x96\x09\x00"s)), "CWS\x06"s + U32(99) + "xx"s}) {
        const CMovieSurvey survey = CMovieSurvey::Read(movie);
        EXPECT_NE(survey.m_strProblem, "") << testing::PrintToString(movie);
        EXPECT_TRUE(survey.m_addresses.empty());
    }
}

TEST(MovieSurveyTest, AddressesAreRequestsAndFilesOfKnownKinds)
{
    // A leading # marks a request. For a file the ending decides, without regard to case and with
    // the query cut off, so data/Q1.XML?x=1 counts. A line break rules a text out despite its
    // .txt, and .swf has no name before the ending.
    const struct {
        std::string text;
        bool address;
    } cases[] = {
        {"#app:exit@", true},         {"page2.htm", true},      {"data/Q1.XML?x=1", true}, {"clip.mc", false},
        {"_root.gotoAndPlay", false}, {"line\none.txt", false}, {".swf", false},           {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMovieSurvey::IsAddress(c.text), c.address) << c.text;
}

// A text field: its character, an empty bounds, no first flags, the second
// flags (outlines or not), and its variable's name.
std::string EditText(bool outlines)
{
    return Tag(37, U16(1) + std::string(2, '\0') + std::string(1, outlines ? '\x01' : '\0') + Str("answer"));
}

TEST(MovieSurveyTest, TellsWhetherTheMovieMayDrawDeviceText)
{
    // Actions count by the names they push: createTextField makes a field, and embedFonts can take
    // the outlines from one that has them. A loaded movie may bring text of its own, so
    // quiz/Q2.SWF gives true where page2.htm does not. The damaged field ends after its character
    // number, before the flags that would tell.
    const struct {
        const char* what;
        std::string movie;
        bool deviceText;
    } cases[] = {
        {"nothing", Movie(6, ""), false},
        {"a field with outlines of its own", Movie(6, EditText(true)), false},
        {"a field in the desktop's fonts", Movie(6, EditText(false)), true},
        {"such a field in a sprite", Movie(6, Tag(39, U16(2) + U16(1) + EditText(false) + U16(0))), true},
        {"such a field, compressed", Compressed(Movie(8, EditText(false))), true},
        {"actions without text", Movie(6, DoAction(PushString("_root.score") + GetUrl("page2.htm", ""))), false},
        {"a field made at run time", Movie(6, DoAction(PushString("createTextField"))), true},
        {"outlines taken away", Movie(6, EditText(true) + DoAction(PushString("embedFonts"))), true},
        {"a movie it loads", Movie(6, DoAction(GetUrl("quiz/Q2.SWF", "_level1"))), true},
        {"a movie loaded by name", Movie(6, DoAction(PushString("loadMovieNum"))), true},
        {"ActionScript 3", Movie(9, Tag(69, "\x08\x00\x00\x00"s)), true},
        {"not a movie", "GIF89a"s, true},
        {"a damaged field", Movie(6, Tag(37, U16(1))), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMovieSurvey::Read(c.movie).m_bDeviceText, c.deviceText) << c.what;
}

} // namespace
