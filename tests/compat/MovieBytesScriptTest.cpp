#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

class MovieBytesScriptTest : public testing::Test {
protected:
    MovieBytesScriptTest() : m_engine({"moviebytes.js"})
    {
        // A movie of 356 bytes served with 1,831 of the viewer's, and one
        // of 120 bytes compressed (its declared length 400) served
        // uncompressed with the same.
        m_engine.Run("var counts = compat.movieByteCounts();"
                     "counts.record('quire-book:///b/a.swf', '356 356 2187 2187');"
                     "counts.record('quire-book:///b/z.swf', '400 120 2231 2231');"
                     "function answer(url, kind, count, total) {"
                     "  return String(counts.answer('quire-book:///b/' + url, kind, count, total)); }");
    }
    CompatScriptEngine m_engine;
};

TEST_F(MovieBytesScriptTest, TheServedMoviesCountsBecomeTheFiles)
{
    const struct {
        const char* call;
        const char* expected;
    } cases[] = {
        {"answer('a.swf', 'total', 2187, 2187)", "356"},
        {"answer('a.swf', 'loaded', 2187, 2187)", "356"},
        // Part loaded: the viewer's blocks come first, in the first frame.
        {"answer('a.swf', 'loaded', 2000, 2187)", "169"},
        {"answer('a.swf', 'loaded', 100, 2187)", "0"},
        {"answer('a.swf', 'size', 2187)", "356"},
        {"answer('a.swf', 'progress', 2187, 2187)", "356"},
        // The compressed file: declared length and size apart.
        {"answer('z.swf', 'total', 2231, 2231)", "400"},
        {"answer('z.swf', 'size', 2231)", "120"},
        {"answer('z.swf', 'progress', 1115, 2231)", "59"},
        {"answer('z.swf', 'progress', 2231, 2231)", "120"},
        // The address as the player gives it, a fragment and all.
        {"answer('a.swf#start', 'total', 2187, 2187)", "356"},
        // A clip inside the movie counts its own tags, which stay.
        {"answer('a.swf', 'total', 40, 40)", "40"},
        {"answer('a.swf', 'loaded', 40, 40)", "40"},
        {"answer('a.swf', 'size', 40)", "40"},
        // A movie served as it is, and what is not a count, stay.
        {"answer('other.swf', 'total', 2187, 2187)", "2187"},
        {"answer('a.swf', 'total', undefined, undefined)", "undefined"},
        {"answer('a.swf', 'frames', 2187, 2187)", "2187"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(c.call), c.expected) << c.call;
}

TEST_F(MovieBytesScriptTest, OnlyTheSchemesCountsAreRecorded)
{
    m_engine.Run("counts.record('quire-book:///b/c.swf', null);"
                 "counts.record('quire-book:///b/d.swf', '1 2 3');"
                 "counts.record('quire-book:///b/e.swf', '1 2 3 x');");
    for (const char* movie : {"c.swf", "d.swf", "e.swf"})
        EXPECT_EQ(m_engine.Evaluate(std::string("answer('") + movie + "', 'total', 3, 3)"), "3") << movie;
}

} // namespace
