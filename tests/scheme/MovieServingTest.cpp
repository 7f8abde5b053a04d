#include "scheme/CMovieServing.h"
#include "support/TempFolder.h"

#include "movie/AbcBuilder.h"
#include "movie/CPrintJobMovie.h"
#include "movie/SwfBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace SwfBuilder;

const std::string AS3_ATTRIBUTES = Tag(69, std::string("\x08\0\0\0", 4));

std::string As3Movie(const std::string& package, const std::string& name)
{
    using namespace AbcBuilder;
    const std::string abc = Abc(Strings({package, name}), {Ns(PACKAGE, 1)}, {}, {QName(1, 2)});
    return Movie(10, AS3_ATTRIBUTES + LongTag(82, U32(1) + Str("main") + abc));
}

TEST(MovieServingTest, ServesAnActionScript3MovieThatUsesPrintJobWithOurs)
{
    const std::string printing = As3Movie("flash.printing", "PrintJob");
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
    for (const auto& c : cases) {
        const CMovieServing::CResult result = CMovieServing::Of(book.Path(c.file).utf8_string(), wxS("CP949"));
        EXPECT_EQ(result.m_strMovie, c.served) << c.file;
        // Not scripted: ActionScript 3 movies are not given the block.
        EXPECT_EQ(result.m_scripting.m_eOutcome, CMovieScripting::EOutcome::Unchanged) << c.file;
    }
}

} // namespace
