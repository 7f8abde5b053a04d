#include "movie/CMovieTimelines.h"

#include "SwfBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace SwfBuilder;
using namespace std::string_literals;

const std::string SHOW = Tag(1, "");
const std::string END = U16(0);

std::string Label(const std::string& label)
{
    return Tag(43, Str(label));
}

// PlaceObject2 of `character` at `depth` under `name`.
std::string Place(unsigned character, unsigned depth, const std::string& name)
{
    return Tag(26, "\x22"s + U16(depth) + U16(character) + Str(name));
}

std::string Sprite(unsigned id, const std::string& tags)
{
    return Tag(39, U16(id) + U16(1) + tags + END);
}

std::string Body(const std::string& tags)
{
    return Movie(8, tags).substr(8);
}

const std::string EMPTY = R"({"labels":{},"clips":{}})";

TEST(MovieTimelinesTest, TellsEachTimelinesLabelsAndNamedClips)
{
    const struct {
        const char* name;
        std::string tags, expected;
    } cases[] = {
        {"no labels", SHOW, "[" + EMPTY + ",{}]"},
        {"labels of the root, by frame", Label("intro") + SHOW + SHOW + Label("end") + SHOW,
         R"([{"labels":{"1":"intro","3":"end"},"clips":{}},{}])"},
        {"a clip's labels, and the name it is placed under",
         Sprite(2, SHOW + Label("second") + SHOW) + Place(2, 1, "quiz") + SHOW,
         R"([{"labels":{},"clips":{"quiz":2}},{"2":{"labels":{"2":"second"},"clips":{}}}])"},
        {"clips placed in clips", Sprite(3, SHOW) + Sprite(2, Place(3, 1, "q1") + SHOW) + Place(2, 1, "quiz"),
         R"([{"labels":{},"clips":{"quiz":2}},{"2":{"labels":{},"clips":{"q1":3}},"3":)" + EMPTY + "}]"},
        {"a placement with a matrix, a colour transform and a ratio",
         Tag(26, "\x3E"s + U16(1) + U16(4) + "\x00"s + "\x00"s + U16(0) + Str("moved")),
         R"([{"labels":{},"clips":{"moved":4}},{}])"},
        {"PlaceObject3 with a class name", Tag(70, "\x22\x08"s + U16(1) + Str("Quiz") + U16(5) + Str("named")),
         R"([{"labels":{},"clips":{"named":5}},{}])"},
        {"a placement without a name, and a move of a named one",
         Tag(26, "\x02"s + U16(1) + U16(4)) + Tag(26, "\x21"s + U16(1) + Str("moved")), "[" + EMPTY + ",{}]"},
        {"quotes, backslashes and control bytes escaped; other bytes kept",
         Label("a\"b\\c\x01") + SHOW + Label("\xC7\xD1"),
         "[{\"labels\":{\"1\":\"a\\\"b\\\\c\\u0001\",\"2\":\"\xC7\xD1\"},\"clips\":{}},{}]"},
        {"the first of two labels on a frame", Label("first") + Label("second"),
         R"([{"labels":{"1":"first"},"clips":{}},{}])"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMovieTimelines::Of(Body(c.tags)), c.expected) << c.name;
}

TEST(MovieTimelinesTest, AnswersNullForAMovieItCannotRead)
{
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"cut in its header", "\x00"s},
        {"a tag longer than the movie", Body(U16(43 << 6 | 0x3F) + U32(0xFFFFFFFF))},
        {"a clip without its end", Body(Tag(39, U16(2) + U16(1) + SHOW))},
        {"a label without its end", Body(Tag(43, "abc"))},
        {"a placement cut short", Body(Tag(26, "\x22"s + U16(1)))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMovieTimelines::Of(c.body), "null") << c.name;
}

} // namespace
