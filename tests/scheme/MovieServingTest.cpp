/*
 * Checks which bytes are served for a movie file of a book and what is reported about them. Movies
 * are built in memory, written to a temporary folder and passed by path to CMovieServing::Of; an
 * empty m_strMovie in the result means that the file is served as it stands. When byte counts are
 * reported, they are one text of four numbers: the declared length and size of the file, then the
 * same two for the served movie.
 */
#include "scheme/CMovieServing.h"
#include "support/TempFolder.h"

#include "movie/AbcBuilder.h"
#include "movie/CMovieRecoder.h"
#include "movie/CPrintJobMovie.h"
#include "movie/SwfBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace SwfBuilder;

// The length 4 is passed because a string made from the literal alone would end at the first zero
// byte and hold one byte.
const std::string AS3_ATTRIBUTES = Tag(69, std::string("\x08\0\0\0", 4));

std::string Abc(const std::string& package, const std::string& name)
{
    using namespace AbcBuilder;
    // Pool indexes in ABC start at 1, so the package is string 1 and the name string 2.
    // Ns(PACKAGE, 1) becomes namespace 1, and QName(1, 2) joins the two, giving
    // flash.printing.PrintJob for PrintingAbc.
    return AbcBuilder::Abc(Strings({package, name}), {Ns(PACKAGE, 1)}, {}, {QName(1, 2)});
}

std::string PrintingAbc()
{
    return Abc("flash.printing", "PrintJob");
}

std::string As3Movie(const std::string& package, const std::string& name)
{
    return Movie(10, AS3_ATTRIBUTES + LongTag(82, U32(1) + Str("main") + Abc(package, name)));
}

TEST(MovieServingTest, ServesAnActionScript3MovieThatUsesPrintJobWithOurs)
{
    const std::string printing = As3Movie("flash.printing", "PrintJob");
    // Guards the table below: with an empty text here, the first two rows would expect an
    // untouched file and could pass with nothing replaced.
    ASSERT_NE(CPrintJobMovie::Of(printing), "");
    TempFolder book;
    book.MakeFile("printing.swf", printing);
    book.MakeFile("compressed.swf", Deflated(printing));
    book.MakeFile("drawing.swf", As3Movie("flash.display", "Sprite"));
    const struct {
        const char* file;
        std::string served; // empty: the file as it is
    } cases[] = {
        {"printing.swf", CPrintJobMovie::Of(printing)},
        {"compressed.swf", CPrintJobMovie::Of(printing)},
        {"drawing.swf", ""},
    };
    // The compressed row expects the same bytes as the plain one, so the file has to be unpacked
    // before its use of PrintJob can be found.
    for (const auto& c : cases) {
        const CMovieServing::CResult result = CMovieServing::Of(book.Path(c.file).utf8_string(), wxS("CP949"));
        EXPECT_EQ(result.m_strMovie, c.served) << c.file;
        // Not scripted: ActionScript 3 movies are not given the block.
        EXPECT_EQ(result.m_scripting.m_eOutcome, CMovieScripting::EOutcome::Unchanged) << c.file;
    }
}

TEST(MovieServingTest, ServesAnActionScript3MovieThatPrintsAsLargeAsItsFile)
{
    // Room to pack: the file is not compressed.
    const std::string file = Movie(10, AS3_ATTRIBUTES + LongTag(82, U32(1) + Str("main") + PrintingAbc())
                                           + LongTag(87, std::string(20000, '\0')));
    TempFolder book;
    book.MakeFile("printing.swf", file);
    const CMovieServing::CResult result = CMovieServing::Of(book.Path("printing.swf").utf8_string(), wxS("CP949"));
    // The 20000 zero bytes pack to very little, so the equal size must be brought about on
    // purpose; packing alone would give a much shorter movie.
    EXPECT_EQ(result.m_strMovie.size(), file.size());
    EXPECT_EQ(result.m_strMovie.substr(0, 3), "CWS");
    // "CWS" marks a zlib-packed movie, whose bytes depend on the packing. The bodies are compared
    // instead, which shows that the content is still the replaced movie.
    EXPECT_EQ(CMovieRecoder::Body(result.m_strMovie), CMovieRecoder::Body(CPrintJobMovie::Of(file)));
}

TEST(MovieServingTest, TellsTheFilesByteCountsOfAFlash4MovieServedWithItsPrintActionRewritten)
{
    // A getURL action with a print address and its target, followed by the zero byte that ends the
    // action list.
    const std::string printing =
        Movie(4, Tag(12, Action(0x83, Str("print:#bframe") + Str("_level0")) + std::string(1, '\0')));
    TempFolder book;
    book.MakeFile("printing.swf", printing);
    const CMovieServing::CResult result = CMovieServing::Of(book.Path("printing.swf").utf8_string(), wxS("CP949"));
    ASSERT_NE(result.m_strMovie, "");
    // m_scripting does not count the print rewrite, so it stays Unchanged although m_strMovie is
    // filled.
    EXPECT_EQ(result.m_scripting.m_eOutcome, CMovieScripting::EOutcome::Unchanged);
    const std::string served = std::to_string(result.m_strMovie.size());
    EXPECT_EQ(result.m_strByteCounts,
              std::to_string(printing.size()) + " " + std::to_string(printing.size()) + " " + served + " " + served);
}

TEST(MovieServingTest, TellsTheFilesByteCountsOfAMovieServedOtherwise)
{
    const std::string lesson = Movie(8, Tag(12, std::string("\x07\0", 2)) + Tag(1, ""));
    const std::string old = Movie(4, Tag(1, ""));
    TempFolder book;
    book.MakeFile("lesson.swf", lesson);
    book.MakeFile("compressed.swf", Deflated(lesson));
    book.MakeFile("old.swf", old);
    const struct {
        // For the compressed row the two file numbers differ: the header declares the unpacked
        // length, while the size is that of the packed file.
        const char* file;
        std::string fileCounts; // the file's declared length and size; empty: served as it is
    } cases[] = {
        {"lesson.swf", std::to_string(lesson.size()) + " " + std::to_string(lesson.size())},
        {"compressed.swf", std::to_string(lesson.size()) + " " + std::to_string(Deflated(lesson).size())},
        {"old.swf", ""},
    };
    for (const auto& c : cases) {
        const CMovieServing::CResult result = CMovieServing::Of(book.Path(c.file).utf8_string(), wxS("CP949"));
        if (c.fileCounts.empty()) {
            EXPECT_EQ(result.m_strMovie, "") << c.file;
            EXPECT_EQ(result.m_strByteCounts, "") << c.file;
            continue;
        }
        ASSERT_GT(result.m_strMovie.size(), lesson.size()) << c.file;
        const std::string served = result.m_strMovie;
        // An SWF header keeps its length in bytes 4 to 7, lowest byte first: 20 01 00 00 in hex
        // gives 0x20 + 0x100 = 288. The cast through unsigned char keeps a byte of 0x80 or more
        // from being sign-extended and filling the higher bits.
        const auto declared = static_cast<std::uint32_t>(static_cast<unsigned char>(served[4]))
                              | static_cast<std::uint32_t>(static_cast<unsigned char>(served[5])) << 8U
                              | static_cast<std::uint32_t>(static_cast<unsigned char>(served[6])) << 16U
                              | static_cast<std::uint32_t>(static_cast<unsigned char>(served[7])) << 24U;
        EXPECT_EQ(declared, served.size()) << c.file;
        EXPECT_EQ(result.m_strByteCounts,
                  c.fileCounts + " " + std::to_string(served.size()) + " " + std::to_string(served.size()))
            << c.file;
    }
}

} // namespace
