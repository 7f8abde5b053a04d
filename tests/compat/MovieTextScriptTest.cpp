#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

// The loads that LoadVars and XML tell the page of under System.useCodepage:
// each telling marks one answer.
TEST(MovieTextScriptTest, EachToldLoadMarksOneAnswer)
{
    CompatScriptEngine engine({"movietext.js"});
    engine.Run("var loads = compat.codePageLoads();"
               "loads.tell('quire-book:///b/data/a.txt');"
               "loads.tell('quire-book:///b/c.xml?x=1');"
               "loads.tell('quire-book:///b/data/a.txt#top');");
    const struct {
        const char* url;
        const char* expected;
    } cases[] = {
        {"quire-book:///b/data/a.txt", "true"},
        {"quire-book:///b/data/a.txt#top", "true"},
        // Told twice, taken twice.
        {"quire-book:///b/data/a.txt", "false"},
        // The query is part of the address.
        {"quire-book:///b/c.xml", "false"},
        {"quire-book:///b/c.xml?x=1", "true"},
        {"quire-book:///b/a.txt", "false"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine.Evaluate(std::string("String(loads.take('") + c.url + "'))"), c.expected) << c.url;
}

} // namespace
