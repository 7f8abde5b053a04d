/*
 * Checks CMovieConversion::Of on movie files on disk: a version 5 movie with Korean text in CP949
 * comes back as version 6 with the text in UTF-8. The other cases stay unchanged, with an empty
 * movie and a reason. SwfBuilder makes both input and expected output, so the comparison is byte
 * for byte.
 */
#include "scheme/CMovieConversion.h"
#include "support/TempFolder.h"

#include "movie/SwfBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace SwfBuilder;
using EOutcome = CMovieRecoder::EOutcome;

// "한국어" in CP949 and in UTF-8.
const std::string KOREAN_949 = "\xC7\xD1\xB1\xB9\xBE\xEE";
const std::string KOREAN = "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4";
// The zero that closes a list of actions. It is built by count, because a string made from the
// literal "\0" would be empty.
const std::string END(1, '\0');

TEST(MovieConversionTest, ConvertsAnOldMovieOnDiskAndLeavesOthers)
{
    TempFolder book;
    book.MakeFile("old.swf", Movie(5, Tag(12, PushString(KOREAN_949) + END)));
    book.MakeFile("new.swf", Movie(6, Tag(12, PushString(KOREAN) + END)));
    // Signature and version byte only, so the header ends too early.
    book.MakeFile("short.swf", "FWS\x05");
    const struct {
        const char* file;
        const char* codePage;
        EOutcome outcome;
        std::string movie;
        const char* reason;
    } cases[] = {
        {"old.swf", "CP949", EOutcome::Converted, Movie(6, Tag(12, PushString(KOREAN) + END)), "converted"},
        {"new.swf", "CP949", EOutcome::Unchanged, "", "version 6"},
        {"old.swf", "CP1252", EOutcome::Unchanged, "", "reads this code page"},
        {"missing.swf", "CP949", EOutcome::Unchanged, "", "cannot be read"},
        {"short.swf", "CP949", EOutcome::Unchanged, "", "runs past"},
    };
    for (const auto& c : cases) {
        const CMovieRecoder::CResult result = CMovieConversion::Of(book.Path(c.file).utf8_string(),
                                                                   wxString::FromUTF8(c.codePage));
        EXPECT_EQ(result.m_eOutcome, c.outcome) << c.file << " " << c.codePage;
        EXPECT_EQ(result.m_strMovie, c.movie) << c.file << " " << c.codePage;
        EXPECT_NE(result.m_strReason.find(c.reason), std::string::npos) << c.file << ": " << result.m_strReason;
    }
}

} // namespace
