#include "movie/CPrintJobMovie.h"

#include "movie/CAbcPrintJobNames.h"
#include "movie/CPrintJobClass.h"

#include "AbcBuilder.h"
#include "SwfBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace SwfBuilder;

const std::string AS3_ATTRIBUTES = Tag(69, std::string("\x08\0\0\0", 4));

// Code that names flash.printing's PrintJob, and the same rewritten.
const std::string PRINTING = AbcBuilder::Abc(AbcBuilder::Strings({"flash.printing", "PrintJob"}),
                                             {AbcBuilder::Ns(AbcBuilder::PACKAGE, 1)}, {}, {AbcBuilder::QName(1, 2)});
const std::string RENAMED = *CAbcPrintJobNames::Rewrite(PRINTING);
// Code that names no PrintJob.
const std::string OTHER = AbcBuilder::Abc(AbcBuilder::Strings({"flash.display", "Sprite"}),
                                          {AbcBuilder::Ns(AbcBuilder::PACKAGE, 1)}, {}, {AbcBuilder::QName(1, 2)});

std::string DoAbc(const std::string& name, const std::string& abc)
{
    return LongTag(82, U32(1) + Str(name) + abc);
}

// Our class's tag, as the movie gets it.
const std::string CLASS = LongTag(82, U32(1) + Str(CAbcPrintJobNames::PACKAGE) + CPrintJobClass::Abc());

TEST(PrintJobMovieTest, GivesAMovieThatUsesPrintJobOurClassFirst)
{
    const struct {
        const char* name;
        std::string movie, expected;
    } cases[] = {
        {"a DoABC tag", Movie(10, AS3_ATTRIBUTES + DoAbc("main", PRINTING) + Tag(1, "")),
         Movie(10, AS3_ATTRIBUTES + CLASS + DoAbc("main", RENAMED) + Tag(1, ""))},
        // The tag of code alone, with its short header kept.
        {"a DoABC tag of code alone", Movie(9, AS3_ATTRIBUTES + Tag(72, PRINTING)),
         Movie(9, AS3_ATTRIBUTES + CLASS + Tag(72, RENAMED))},
        // The class goes before the movie's first code, whichever names it.
        {"a later block", Movie(10, AS3_ATTRIBUTES + DoAbc("lib", OTHER) + DoAbc("main", PRINTING)),
         Movie(10, AS3_ATTRIBUTES + CLASS + DoAbc("lib", OTHER) + DoAbc("main", RENAMED))},
        {"compressed", Deflated(Movie(10, AS3_ATTRIBUTES + DoAbc("main", PRINTING))),
         Movie(10, AS3_ATTRIBUTES + CLASS + DoAbc("main", RENAMED))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPrintJobMovie::Of(c.movie), c.expected) << c.name;
}

TEST(PrintJobMovieTest, LeavesEveryOtherMovieAsItIs)
{
    const std::string whole = Movie(10, AS3_ATTRIBUTES + DoAbc("main", PRINTING));
    const struct {
        const char* name;
        std::string movie;
    } cases[] = {
        {"code without PrintJob", Movie(10, AS3_ATTRIBUTES + DoAbc("main", OTHER))},
        {"no code", Movie(8, Tag(12, std::string(1, '\0')))},
        {"code whose pools are damaged", Movie(10, AS3_ATTRIBUTES + DoAbc("main", PRINTING.substr(0, 20)))},
        {"a DoABC tag cut in its name", Movie(10, AS3_ATTRIBUTES + Tag(82, U32(1) + "main"))},
        {"cut in a tag", whole.substr(0, whole.size() - 10)},
        {"not a movie", "GIF89a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPrintJobMovie::Of(c.movie), "") << c.name;
}

TEST(PrintJobMovieTest, OurClassNamesNoPrintJobOfFlashs)
{
    // Its own pools read, and it is never renamed itself.
    EXPECT_EQ(CAbcPrintJobNames::Rewrite(CPrintJobClass::Abc()), std::nullopt);
}

} // namespace
