#include "movie/CPrintActions.h"

#include "SwfBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace SwfBuilder;
using namespace std::string_literals;

const std::string END(1, '\0');
const std::string PRINTED = "FSCommand:__quire_print print:#bframe";

std::string GetUrl(const std::string& url, const std::string& window)
{
    return Action(0x83, Str(url) + Str(window));
}

// print(target, option) as movies store it: both on the stack.
std::string GetUrl2(const std::string& url, const std::string& window)
{
    return Action(0x96, '\0' + Str(url) + '\0' + Str(window)) + Action(0x9A, "\0"s);
}

// The body of a movie of `tags`, as CPrintActions reads it.
std::string Body(int version, const std::string& tags)
{
    return Movie(version, tags).substr(8);
}

TEST(PrintActionsTest, ReachesThePageAsAnFSCommandOfItsOwn)
{
    const struct {
        const char* name;
        int version;
        std::string tags, expected;
    } cases[] = {
        {"print on the stack", 8, Tag(12, GetUrl2("print:#bframe", "_root") + END),
         Tag(12, GetUrl2(PRINTED, "_root") + END)},
        {"printAsBitmap in the constant pool", 7, Tag(12, Action(0x88, U16(1) + Str("PrintAsBitmap:#bmax")) + END),
         Tag(12, Action(0x88, U16(1) + Str("FSCommand:__quire_print PrintAsBitmap:#bmax")) + END)},
        // A GetURL to a level would load a movie into it before looking for an
        // FSCommand: it becomes a GetURL2.
        {"printNum", 6, Tag(12, GetUrl("print:#bframe", "_level1") + END), Tag(12, GetUrl2(PRINTED, "_level1") + END)},
        {"a button's print", 6,
         Tag(34, U16(1) + "\0"s + U16(3) + "\0"s + U16(0) + U16(8) + GetUrl("print:#bframe", "_level0") + END),
         Tag(34, U16(1) + "\0"s + U16(3) + "\0"s + U16(0) + U16(8) + GetUrl2(PRINTED, "_level0") + END)},
        // A branch over the print lands where it did.
        {"a jump over it", 8,
         Tag(12, Action(0x99, U16(static_cast<unsigned>(GetUrl("print:#bframe", "_level0").size())))
                     + GetUrl("print:#bframe", "_level0") + END),
         Tag(12, Action(0x99, U16(static_cast<unsigned>(GetUrl2(PRINTED, "_level0").size())))
                     + GetUrl2(PRINTED, "_level0") + END)},
        // Other addresses, and texts that are no action, stay.
        {"another getURL", 8, Tag(12, GetUrl("page.htm", "_level0") + GetUrl2("printer:x", "_root") + END),
         Tag(12, GetUrl("page.htm", "_level0") + GetUrl2("printer:x", "_root") + END)},
        {"a frame label", 8, Tag(43, Str("print:#p")), Tag(43, Str("print:#p"))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CPrintActions::Rewrite(Body(c.version, c.tags), static_cast<std::uint8_t>(c.version)),
                  Body(c.version, c.expected))
            << c.name;
    }
}

TEST(PrintActionsTest, KeepsTheClipEventsOfTheMoviesVersion)
{
    // PlaceObject2 with clip actions: two bytes of event flags in version 5,
    // four from version 6.
    const auto clip = [](int width, const std::string& actions) {
        const std::string flags = width == 2 ? U16(1) : U32(1);
        const std::string none = width == 2 ? U16(0) : U32(0);
        return Tag(26, "\x80"s + U16(1) + U16(0) + flags + flags + U32(static_cast<std::uint32_t>(actions.size()))
                           + actions + none);
    };
    EXPECT_EQ(CPrintActions::Rewrite(Body(5, clip(2, GetUrl2("print:#bframe", "_root") + END)), 5),
              Body(5, clip(2, GetUrl2(PRINTED, "_root") + END)));
    EXPECT_EQ(CPrintActions::Rewrite(Body(6, clip(4, GetUrl2("print:#bframe", "_root") + END)), 6),
              Body(6, clip(4, GetUrl2(PRINTED, "_root") + END)));
}

TEST(PrintActionsTest, RewritesAWholeMovieOnlyWhereItPrints)
{
    // A Flash 4 movie, compressed: served uncompressed, rewritten.
    const std::string printing = Tag(12, GetUrl("print:#bframe", "_level0") + END);
    EXPECT_EQ(CPrintActions::MovieOf(Deflated(Movie(4, printing))),
              Movie(4, Tag(12, GetUrl2(PRINTED, "_level0") + END)));
    EXPECT_EQ(CPrintActions::MovieOf(Movie(4, Tag(12, GetUrl("page.htm", "_level0") + END))), "");
    EXPECT_EQ(CPrintActions::MovieOf(Movie(8, Tag(43, Str("print:#p")))), "");
    EXPECT_EQ(CPrintActions::MovieOf("print:#bframe, not a movie"), "");
}

TEST(PrintActionsTest, TellsPrintAddressesApart)
{
    EXPECT_EQ(CPrintActions::Address("print:"), "FSCommand:__quire_print print:");
    EXPECT_EQ(CPrintActions::Address("PRINTASBITMAP:#bmovie"), "FSCommand:__quire_print PRINTASBITMAP:#bmovie");
    EXPECT_EQ(CPrintActions::Address("printer"), "printer");
    EXPECT_EQ(CPrintActions::Address("FSCommand:quit"), "FSCommand:quit");
    EXPECT_FALSE(CPrintActions::GetUrl("javascript:print()", "_self"));
}

} // namespace
