/*
 * Runs the style functions of the compatibility script in a script engine and compares what they
 * give back, as text, with what is expected. The fixture loads style.js, and each test walks a
 * table whose rows are spliced into a JavaScript call. Because the call is built as source text, a
 * row must be valid inside the quotes its test puts round it.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

class StyleScriptTest : public testing::Test {
protected:
    StyleScriptTest() : m_engine({"style.js"}) {}
    CompatScriptEngine m_engine;
};

TEST_F(StyleScriptTest, ComputedValuesInIesForm)
{
    // An alpha of 0 gives transparent, while any other alpha shown is dropped and the colour kept.
    // Each part takes two hex digits, so 10 becomes 0a. A colour inside a url() is left as it
    // stands.
    const struct {
        const char* value;
        const char* ie;
    } cases[] = {
        {"rgb(255, 0, 0)", "#ff0000"},
        {"rgb(0, 128, 10)", "#00800a"},
        {"rgba(1, 2, 3, 0.5)", "#010203"},
        {"rgba(0, 0, 0, 0)", "transparent"},
        {"77px", "77px"},
        {"block", "block"},
        {"auto", "auto"},
        {"12pt", "12pt"},
        {"", ""},
        {"url(\"rgb(1, 2, 3)\")", "url(\"rgb(1, 2, 3)\")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate("compat.ieStyleValue(" + std::string("'") + c.value + "')"), c.ie) << c.value;
}

TEST_F(StyleScriptTest, AlphaFiltersGiveOpacity)
{
    // Percent becomes a fraction held between 0 and 1, so 120 gives 1 and -5 gives 0.
    // AlphaImageLoader only begins like Alpha and must not match.
    const struct {
        const char* filter;
        const char* opacity;
    } cases[] = {
        {"alpha(opacity=50)", "0.5"},
        {"Alpha(Opacity=0)", "0"},
        {"alpha(style=0, opacity = 75)", "0.75"},
        {"progid:DXImageTransform.Microsoft.Alpha(Opacity=30)", "0.3"},
        {"gray alpha(opacity=120)", "1"},
        {"alpha(opacity=-5)", "0"},
        {"gray", "null"},
        {"alpha(style=1)", "null"},
        {"progid:DXImageTransform.Microsoft.AlphaImageLoader(src='a.png')", "null"},
        {"", "null"},
    };
    // Double quotes go round the filter since one row holds single quotes; String() turns a null
    // result into text that can be compared.
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(std::string("String(compat.ieFilterOpacity(\"") + c.filter + "\"))"), c.opacity)
            << c.filter;
}

TEST_F(StyleScriptTest, OpacityIsWrittenIntoTheFilterText)
{
    // Only the number is replaced, and the text round it keeps its letter case and order. Percent
    // is rounded (80.4 gives 80) and capped at 100; without an alpha filter one is appended.
    const struct {
        const char* filter;
        const char* percent;
        const char* result;
    } cases[] = {
        {"alpha(opacity=50)", "20", "alpha(opacity=20)"},
        {"gray alpha(style=0, opacity=50) xray", "80.4", "gray alpha(style=0, opacity=80) xray"},
        {"progid:DXImageTransform.Microsoft.Alpha(Opacity=30)", "100",
         "progid:DXImageTransform.Microsoft.Alpha(Opacity=100)"},
        {"gray", "40", "gray alpha(opacity=40)"},
        {"", "150", "alpha(opacity=100)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(std::string("compat.withFilterOpacity(\"") + c.filter + "\", " + c.percent + ")"),
                  c.result)
            << c.filter;
}

TEST_F(StyleScriptTest, PixelMembersReadDeclaredLengthsInWholePixels)
{
    // Absolute units count 96 pixels to the inch: 12pt is 12 * 96 / 72 = 16. Relative units take
    // the laid out pixels, or the bare number when these are null. For auto the 99 must be
    // ignored.
    const struct {
        const char* value;
        const char* laidOut; // the engine's pixels for the element, where asked
        const char* pixels;
    } cases[] = {
        {"30px", "null", "30"}, {"12.6px", "null", "13"}, {"-4px", "null", "-4"}, {"12pt", "null", "16"},
        {"1in", "null", "96"},  {"2.54cm", "null", "96"}, {"1pc", "null", "16"},  {"25", "null", "25"},
        {"2em", "32", "32"},    {"50%", "200.4", "200"},  {"2em", "null", "2"},   {"auto", "99", "0"},
        {"", "99", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(std::string("compat.pixelsOf('") + c.value + "', function () { return " + c.laidOut
                                    + "; })"),
                  c.pixels)
            << c.value;
}

TEST_F(StyleScriptTest, PosMembersKeepTheDeclaredUnit)
{
    // A value without a unit, or without a number, is written back in px.
    const struct {
        const char* value;
        const char* pos;
        const char* written; // 3.5 written back
    } cases[] = {
        {"2em", "2", "3.5em"}, {"30px", "30", "3.5px"}, {"12.5%", "12.5", "3.5%"}, {"1.5in", "1.5", "3.5in"},
        {"", "0", "3.5px"},    {"auto", "0", "3.5px"},  {"7", "7", "3.5px"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_engine.Evaluate(std::string("compat.posOf('") + c.value + "')"), c.pos) << c.value;
        EXPECT_EQ(m_engine.Evaluate(std::string("compat.withPos('") + c.value + "', 3.5)"), c.written) << c.value;
    }
}

} // namespace
