#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

class AttributesScriptTest : public testing::Test {
protected:
    AttributesScriptTest() : m_engine({"attributes.js"}) {}
    CompatScriptEngine m_engine;
};

// The mode an X-UA-Compatible value gives a page with a doctype and one
// without, as IE 8 chose it; "none" where the value leaves it to the doctype.
TEST_F(AttributesScriptTest, CompatibleValuesChooseTheModeAsIe8Did)
{
    const struct {
        const char* content;
        const char* standards;
        const char* quirks;
    } cases[] = {
        {"IE=7", "7", "7"},           {"IE=8", "8", "8"},     {"IE=edge", "8", "8"},        {"IE=EmulateIE7", "7", "5"},
        {"IE=EmulateIE8", "8", "5"},  {"IE=5", "5", "5"},     {"IE=9", "8", "8"},           {"IE=7; IE=8", "8", "8"},
        {"IE=7, chrome=1", "7", "7"}, {" ie = 7 ", "7", "7"}, {"chrome=1", "none", "none"}, {"", "none", "none"},
        {"IE=seven", "none", "none"},
    };
    for (const auto& c : cases) {
        const std::string content = std::string("'") + c.content + "'";
        EXPECT_EQ(m_engine.Evaluate("String(compat.askedDocumentMode(" + content + ", false) || 'none')"), c.standards)
            << c.content;
        EXPECT_EQ(m_engine.Evaluate("String(compat.askedDocumentMode(" + content + ", true) || 'none')"), c.quirks)
            << c.content;
    }
}

} // namespace
