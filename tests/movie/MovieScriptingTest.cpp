#include "movie/CMovieScripting.h"

#include "movie/CByteCountBlock.h"
#include "movie/CLoadedTextBlock.h"
#include "movie/CMovieTimelines.h"
#include "movie/CPrintJobBlock.h"
#include "movie/CScriptingBlock.h"

#include "SwfBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace SwfBuilder;
using EOutcome = CMovieScripting::EOutcome;
using namespace std::string_literals;

const std::string END(1, '\0');
const std::string STOP_ACTIONS = "\x07"s + END;
// A frame's tags before its actions: a background colour and a label.
const std::string BEFORE = Tag(9, "\x20\x40\x60") + Tag(43, Str("start"));
const std::string AFTER = Tag(12, STOP_ACTIONS) + Tag(1, "");
// The FileAttributes of a movie in ActionScript 3, and in ActionScript 2.
const std::string AS3 = Tag(69, "\x08\x00\x00\x00"s);
const std::string AS2 = Tag(69, "\x00\x00\x00\x00"s);

// A movie whose declared length is `length` and whose body holds `tags`.
std::string Declared(int version, std::uint32_t length, const std::string& tags)
{
    const std::string movie = Movie(version, tags);
    // Bytes 4 to 7 hold the declared length. Replacing just them gives a movie whose header
    // disagrees with its size.
    return movie.substr(0, 4) + U32(length) + movie.substr(8);
}

// The blocks as the scheme gives them to the uncompressed `movie`: the byte
// counts', the loaded text's, the scripting block and, from version 7 on,
// PrintJob's methods.
std::string Block(const std::string& movie)
{
    const auto version = static_cast<std::uint8_t>(movie[3]);
    const std::string scripting =
        Tag(12, CByteCountBlock::Actions()) + Tag(12, CLoadedTextBlock::Actions())
        + Tag(12, CScriptingBlock::Actions(version, CMovieTimelines::Of(std::string_view(movie).substr(8))));
    return version >= 7 ? scripting + Tag(12, CPrintJobBlock::Actions()) : scripting;
}

// The movie of `before` and `after`, with the block between them.
std::string Scripted(int version, const std::string& before, const std::string& after)
{
    return Movie(version, before + Block(Movie(version, before + after)) + after);
}

// A movie cut in its first actions (which start at byte 26), and with the
// block before them.
const std::string CUT = Movie(8, BEFORE + AFTER).substr(0, 30);
const std::string BLOCK = Block(CUT);
const std::string CUT_SCRIPTED = "FWS\x08"s + U32(static_cast<std::uint32_t>(30 + BLOCK.size())) + CUT.substr(8, 18)
                                 + BLOCK + CUT.substr(26);

TEST(MovieScriptingTest, PutsTheBlockBeforeTheFirstActionsOfScriptedMovies)
{
    const struct {
        const char* name;
        std::string movie, expected;
    } cases[] = {
        {"version 5", Movie(5, BEFORE + AFTER), Scripted(5, BEFORE, AFTER)},
        {"version 6", Movie(6, BEFORE + AFTER), Scripted(6, BEFORE, AFTER)},
        {"version 7", Movie(7, BEFORE + AFTER), Scripted(7, BEFORE, AFTER)},
        {"version 8", Movie(8, AS2 + BEFORE + AFTER), Scripted(8, AS2 + BEFORE, AFTER)},
        {"version 10 in ActionScript 2", Movie(10, AS2 + AFTER), Scripted(10, AS2, AFTER)},
        {"zlib", Deflated(Movie(8, BEFORE + AFTER)), Scripted(8, BEFORE, AFTER)},
        {"LZMA", Lzma(Movie(13, AS2 + BEFORE + AFTER)), Scripted(13, AS2 + BEFORE, AFTER)},
        {"first frame without actions", Movie(8, BEFORE + Tag(1, "") + AFTER), Scripted(8, BEFORE, Tag(1, "") + AFTER)},
        {"no frame at all", Movie(8, ""), Scripted(8, "", "")},
        {"cut in its first actions: played as far as it goes", CUT, CUT_SCRIPTED},
    };
    for (const auto& c : cases) {
        const CMovieScripting::CResult result = CMovieScripting::Of(c.movie);
        EXPECT_EQ(result.m_eOutcome, EOutcome::Scripted) << c.name << ": " << result.m_strReason;
        EXPECT_EQ(result.m_strMovie, c.expected) << c.name;
    }
}

TEST(MovieScriptingTest, TheBlockCarriesTheTimelinesAndTheCodePageOfVersion5)
{
    const std::string table = "[{\"labels\":{\"1\":\"start\"},\"clips\":{}},{}]";
    // A table longer than one push carries goes in parts.
    const std::string longTable(0x1FF00, 'x');
    const struct {
        const char* name;
        std::uint8_t version;
        std::string timelines;
        bool codePage;
    } cases[] = {
        {"version 5", 5, table, true},
        {"version 6", 6, table, false},
        {"version 8, a long table", 8, longTable, false},
    };
    for (const auto& c : cases) {
        const std::string block = CScriptingBlock::Actions(c.version, c.timelines);
        std::string joined;
        for (std::size_t at = block.find("xxx"); at != std::string::npos; at = block.find("xxx", at)) {
            const std::size_t end = block.find('\0', at);
            joined += block.substr(at, end - at);
            at = end;
        }
        if (c.timelines == longTable)
            EXPECT_EQ(joined, longTable) << c.name;
        else
            EXPECT_NE(block.find(Str(c.timelines)), std::string::npos) << c.name;
        EXPECT_NE(block.find(Str(CScriptingBlock::TIMELINES)), std::string::npos) << c.name;
        EXPECT_EQ(block.find(Str("useCodepage")) != std::string::npos, c.codePage) << c.name;
    }
}

TEST(MovieScriptingTest, LeavesWhatItMustNotOrCannotScript)
{
    // The oversized tag's body starts at byte 19; adding 0xFFFFFFFF to that in 32 bits would wrap
    // round to 18 and look valid. The declared length of 4 is shorter than the 8 bytes that a
    // header takes before its body.
    const struct {
        const char* name;
        std::string movie, reason;
    } cases[] = {
        {"ActionScript 3", Movie(9, AS3 + AFTER), "ActionScript 3 movies have ExternalInterface of their own"},
        {"ActionScript 3, compressed", Deflated(Movie(10, AS3 + AFTER)),
         "ActionScript 3 movies have ExternalInterface of their own"},
        {"version 4", Movie(4, AFTER), "movies before version 5 are not scripted"},
        {"not a movie", "GIF89a\x01\x00\x01\x00"s, "not a movie the recoder reads"},
        {"cut in its header", "FWS\x08"s, "the movie is cut short before its first actions"},
        {"cut before its first frame", Movie(8, BEFORE + AFTER).substr(0, 20),
         "the movie is cut short before its first actions"},
        {"a tag longer than the movie", Movie(8, U16(9 << 6 | 0x3F) + U32(0xFFFFFFFF) + AFTER),
         "the movie is cut short before its first actions"},
        {"a declared length out of bounds", Declared(8, 4, AFTER), "the movie declares a length out of bounds"},
        {"a damaged zlib stream", "CWS\x08"s + U32(100) + "not zlib"s, "the compressed movie is damaged"},
        // Properties asking for a dictionary of 3 GiB.
        {"an LZMA dictionary of gigabytes",
         "ZWS\x05"s + U32(1103) + U32(0xC0016) + "\x00\xC7\xD3\xB1\xB9"s + "\xBE\xEA\x31\x00\x00"s,
         "the compressed movie is damaged"},
        {"a damaged LZMA stream", "ZWS\x0D"s + U32(100) + U32(8) + "\x5D\x00\x00\x10\x00"s + "\xFF\xFF\xFF\xFF"s,
         "the compressed movie is damaged"},
    };
    for (const auto& c : cases) {
        const CMovieScripting::CResult result = CMovieScripting::Of(c.movie);
        EXPECT_EQ(result.m_eOutcome, EOutcome::Unchanged) << c.name;
        EXPECT_TRUE(result.m_strMovie.empty()) << c.name;
        // The whole text is compared, so a changed wording of a reason has to be changed here as
        // well.
        EXPECT_EQ(result.m_strReason, c.reason) << c.name;
    }
}

} // namespace
