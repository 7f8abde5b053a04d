/*
 * Checks the conversion of whole movies from a code page to UTF-8. Convert gets a movie built from
 * tags and gives back an outcome, the new movie and a reason. A converted movie is compared byte
 * for byte with one of version 6 built from the expected tags, so lengths, offsets and the header
 * have to be right along with the strings. A movie that needs no conversion, or cannot be
 * converted, must come back as Unchanged, with an empty movie and a reason.
 */
#include "movie/CMovieRecoder.h"

#include "SwfBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace SwfBuilder;
using EOutcome = CMovieRecoder::EOutcome;
using namespace std::string_literals;

// "한국어" and "자료" as a Korean Windows stored them (CP949), and as UTF-8.
const std::string KOREAN_949 = "\xC7\xD1\xB1\xB9\xBE\xEE";
// Three characters that take 6 bytes in the code page and 9 here, so each use makes its record 3
// bytes longer.
const std::string KOREAN = "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4";
const std::string FILE_949 = "\xC0\xDA\xB7\xE1";
// Two characters: 4 bytes in the code page, 6 here. The length byte in front of a font name goes
// from 4 to 6 with them.
const std::string FILE = "\xEC\x9E\x90\xEB\xA3\x8C";

// The cases also use this zero byte outside actions, such as to close a button's records or as a
// byte of flags.
const std::string END(1, '\0');
// A matrix with scale, rotation and translation, and a colour transform
// that adds, bit-packed: they must be skipped exactly to find what follows.
const std::string MATRIX = "\x89\xA2\xD1\xD4"s;
// The s suffix keeps the zero byte; a plain literal would end before it when turned into a string.
const std::string COLOUR_TRANSFORM = "\x88\x00"s;

// A clip action record: event flags, then the actions' size.
std::string ClipEvent5(unsigned events, const std::string& actions)
{
    // The size counts the actions alone, not the flags or the size field itself.
    return U16(events) + U32(static_cast<std::uint32_t>(actions.size())) + actions;
}

std::string ClipEvent6(unsigned events, const std::string& actions)
{
    // From version 6 the flags take 32 bits instead of 16, so each record grows by two bytes even
    // when its actions hold no string.
    return U32(events) + U32(static_cast<std::uint32_t>(actions.size())) + actions;
}

// The two strings stand at the end, behind fields whose presence depends on the flags. Those
// fields are the same in the input and in the expected tag, so they must be stepped over exactly
// and copied as they are.
std::string EditText(const std::string& variable, const std::string& text)
{
    // Has text, a font, a colour, a maximum length and a layout.
    return U16(3) + "\x00\x87\x20"s + U16(1) + U16(240) + "\x00\x00\x00\xFF"s + U16(20) + "\x00"s + U16(0) + U16(0)
           + U16(0) + U16(0) + Str(variable) + Str(text);
}

TEST(MovieRecoderTest, ConvertsEveryStringBearingRecordToUtf8AsVersion6)
{
    // In DefineButton2 an offset counts from its own first byte. The actions start at 5, which is
    // 2 for the offset and 3 for "rec". The first condition spans 4 bytes of offset and flags plus
    // 12 of actions; its string grows by 3, so 4 + 12 becomes 4 + 15. The last condition has
    // offset 0 and keeps it. In PlaceObject2 the flags of all events and the closing zero widen
    // along with those of each record.
    const struct {
        const char* name;
        int version;
        // A short header holds lengths up to 62. The label of 55 letters and KOREAN_949 has a body
        // of 55 + 6 + 1 = 62 bytes and just fits; in UTF-8 it has 65 and needs the long header.
        std::string tags, expected;
    } cases[] = {
        {"a frame's actions", 5, Tag(12, PushString(KOREAN_949) + END), Tag(12, PushString(KOREAN) + END)},
        {"a movie of version 4", 4, Tag(12, Action(0x83, Str(FILE_949 + ".swf") + Str("_level1")) + END),
         Tag(12, Action(0x83, Str(FILE + ".swf") + Str("_level1")) + END)},
        {"a sprite's initial actions", 5, Tag(59, U16(2) + PushString(KOREAN_949) + END),
         Tag(59, U16(2) + PushString(KOREAN) + END)},
        {"a frame label", 5, Tag(43, Str(KOREAN_949)), Tag(43, Str(KOREAN))},
        {"a text field's variable and initial text", 5, Tag(37, EditText("v" + FILE_949, KOREAN_949)),
         Tag(37, EditText("v" + FILE, KOREAN))},
        {"a button's records and actions", 5,
         Tag(7, U16(4) + "\x0F" + U16(1) + U16(1) + MATRIX + END + Action(0x8C, Str(KOREAN_949)) + END),
         Tag(7, U16(4) + "\x0F" + U16(1) + U16(1) + MATRIX + END + Action(0x8C, Str(KOREAN)) + END)},
        {"DefineButton2's conditions", 5,
         Tag(34, U16(5) + END + U16(5) + "rec" + U16(4 + 12) + U16(8) + PushString(KOREAN_949) + END + U16(0) + U16(4)
                     + Action(0x8B, Str(FILE_949)) + END),
         Tag(34, U16(5) + END + U16(5) + "rec" + U16(4 + 15) + U16(8) + PushString(KOREAN) + END + U16(0) + U16(4)
                     + Action(0x8B, Str(FILE)) + END)},
        {"a sprite's own tags", 5,
         Tag(39, U16(6) + U16(1) + Tag(43, Str(KOREAN_949)) + Tag(12, PushString(KOREAN_949) + END) + U16(0)),
         Tag(39, U16(6) + U16(1) + Tag(43, Str(KOREAN)) + Tag(12, PushString(KOREAN) + END) + U16(0))},
        {"PlaceObject2's name, clip depth and clip actions, whose flags widen", 5,
         Tag(26, "\xE6" + U16(1) + U16(2) + MATRIX + Str(KOREAN_949) + U16(3) + U16(0) + U16(0x0101)
                     + ClipEvent5(0x0001, PushString(KOREAN_949) + END) + ClipEvent5(0x0100, END) + U16(0)),
         Tag(26, "\xE6" + U16(1) + U16(2) + MATRIX + Str(KOREAN) + U16(3) + U16(0) + U32(0x0101)
                     + ClipEvent6(0x0001, PushString(KOREAN) + END) + ClipEvent6(0x0100, END) + U32(0))},
        {"PlaceObject2 with a colour transform", 5,
         Tag(26, "\x2A"s + U16(1) + U16(2) + COLOUR_TRANSFORM + Str(KOREAN_949)),
         Tag(26, "\x2A"s + U16(1) + U16(2) + COLOUR_TRANSFORM + Str(KOREAN))},
        {"exported and imported names", 5,
         Tag(56, U16(1) + U16(3) + Str(KOREAN_949)) + Tag(57, Str(FILE_949 + ".swf") + U16(1) + U16(4) + Str(FILE_949)),
         Tag(56, U16(1) + U16(3) + Str(KOREAN)) + Tag(57, Str(FILE + ".swf") + U16(1) + U16(4) + Str(FILE))},
        {"font names", 5,
         Tag(13, U16(1) + "\x04"s + FILE_949 + "\x00a"s) + Tag(48, U16(2) + "\x00\x00\x04"s + FILE_949 + U16(0)),
         Tag(13, U16(1) + "\x06"s + FILE + "\x00a"s) + Tag(48, U16(2) + "\x00\x00\x06"s + FILE + U16(0))},
        {"a tag that outgrows the short header", 5, Tag(43, Str(std::string(55, 'a') + KOREAN_949)),
         LongTag(43, Str(std::string(55, 'a') + KOREAN))},
        {"a tag written with the long header keeps it", 5, LongTag(43, Str(KOREAN_949)), LongTag(43, Str(KOREAN))},
        {"tags without strings, as they are", 5, Tag(9, "\x01\x02\x03"s) + Tag(43, Str(KOREAN_949)) + Tag(1, ""),
         Tag(9, "\x01\x02\x03"s) + Tag(43, Str(KOREAN)) + Tag(1, "")},
    };
    const CMovieRecoder recoder(wxS("CP949"));
    for (const auto& c : cases) {
        const CMovieRecoder::CResult result = recoder.Convert(Movie(c.version, c.tags));
        EXPECT_EQ(result.m_eOutcome, EOutcome::Converted) << c.name << ": " << result.m_strReason;
        // Movie works out the declared length from the expected tags, so a stale length in the
        // header fails here too.
        EXPECT_EQ(result.m_strMovie, Movie(6, c.expected)) << c.name;
    }
}

TEST(MovieRecoderTest, UnpacksACompressedMovie)
{
    // The result is compared with an uncompressed movie: the conversion unpacks the input and does
    // not pack it again.
    const CMovieRecoder::CResult result =
        CMovieRecoder(wxS("CP949")).Convert(Deflated(Movie(5, Tag(12, PushString(KOREAN_949) + END))));
    EXPECT_EQ(result.m_eOutcome, EOutcome::Converted) << result.m_strReason;
    EXPECT_EQ(result.m_strMovie, Movie(6, Tag(12, PushString(KOREAN) + END)));
}

TEST(MovieRecoderTest, LeavesAMovieItNeedNotOrCannotConvertAndSaysWhy)
{
    const std::string korean = Tag(12, PushString(KOREAN_949) + END);
    std::string truncated = Movie(5, korean);
    // Takes off the End tag's two bytes and the last two of the actions, so the tag's header
    // promises more than is there.
    truncated.resize(truncated.size() - 4);
    std::string nested = Tag(12, PushString(KOREAN_949) + END);
    // Each round wraps the movie so far in one more sprite, which puts the actions six sprites
    // deep.
    for (int i = 0; i < 6; ++i)
        nested = Tag(39, U16(static_cast<unsigned>(i + 1)) + U16(1) + nested + U16(0));
    // One bad string is enough to leave the whole movie alone: "\xC7\xD1" is a character of the
    // code page, but the "\xFF\xFF" after it is not. The button's offset of 1 points into the
    // offset field itself, which takes 2 bytes. The last movie is 4 bytes over the limit, because
    // its signature and version come on top of MAX_MOVIE_BYTES.
    const struct {
        const char* name;
        std::string codePage, movie;
        const char* reason;
    } cases[] = {
        {"version 6 stores UTF-8", "CP949", Movie(6, Tag(12, PushString(KOREAN) + END)), "version 6"},
        {"only ASCII strings", "CP949", Movie(5, Tag(12, PushString("intro.swf") + END)), "no string"},
        {"a string the code page lacks", "CP949", Movie(5, Tag(12, PushString("\xC7\xD1\xFF\xFF") + END)),
         "not text of the code page"},
        {"a string cut inside a character", "CP949", Movie(5, Tag(43, Str(KOREAN_949 + "\xC7"))),
         "not text of the code page"},
        {"the player's own code page", "CP1252", Movie(5, korean), "reads this code page itself"},
        {"an unknown code page", "NO-SUCH-CODE-PAGE", Movie(5, korean), "not known"},
        {"not a movie", "CP949", "GIF89a\x01\x00\x01\x00"s, "not a movie"},
        {"a file shorter than a header", "CP949", "FWS", "runs past"},
        {"a tag cut short", "CP949", truncated, "runs past"},
        {"a branch into an action", "CP949", Movie(5, Tag(12, Action(0x99, U16(2)) + PushString(KOREAN_949) + END)),
         "lands inside"},
        {"a button whose actions start in its header", "CP949", Movie(5, Tag(34, U16(5) + END + U16(1) + END)),
         "inside their offset"},
        {"sprites nested too deep", "CP949", Movie(5, nested), "nest too deep"},
        {"a declared length past the limit", "CP949", "FWS\x05" + U32(0xFFFFFFF0) + korean, "out of bounds"},
        {"a movie past the limit", "CP949", "FWS\x05" + std::string(CMovieRecoder::MAX_MOVIE_BYTES, 'a'), "larger"},
    };
    for (const auto& c : cases) {
        const CMovieRecoder::CResult result = CMovieRecoder(wxString::FromUTF8(c.codePage)).Convert(c.movie);
        EXPECT_EQ(result.m_eOutcome, EOutcome::Unchanged) << c.name;
        // The caller gets no copy of an unchanged movie and has to go on with its own.
        EXPECT_TRUE(result.m_strMovie.empty()) << c.name;
        EXPECT_NE(result.m_strReason.find(c.reason), std::string::npos) << c.name << ": " << result.m_strReason;
    }
}

} // namespace
