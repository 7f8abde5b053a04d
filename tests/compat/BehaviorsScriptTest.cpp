/*
 * Feeds style sheet texts to compat.behaviorRules from behaviors.js in a JavaScriptCore context
 * and compares the JSON of the selectors and addresses it returns. A sheet travels as a JavaScript
 * string literal, which Quote builds.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

std::string Quote(const std::string& text)
{
    // Only the double quote and the backslash are escaped, so a sheet must hold no line break,
    // which would cut the literal short. url("menu.htc") becomes url(\"menu.htc\").
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

TEST(BehaviorsScriptTest, StyleSheetRulesNameTheirComponents)
{
    CompatScriptEngine engine({"behaviors.js"});
    const struct {
        const char* sheet;
        const char* rules; // JSON of [selector, [address]]
    } cases[] = {
        {".hilite { behavior: url(hilite.htc) }", R"([[".hilite",["hilite.htc"]]])"},
        {"TR.row{color:red;BEHAVIOR:url('htc/stripe.htc')}", R"([["TR.row",["htc/stripe.htc"]]])"},
        {"/* menus */ #menu li { behavior: url(\"menu.htc\") url(more.htc); }",
         R"([["#menu li",["menu.htc","more.htc"]]])"},
        // IE's own behaviours are no files of the book.
        {".store { behavior: url(#default#userData) }", "[]"},
        {"p { color: blue }", "[]"},
        {"<!-- .piece { behavior: url(movable.htc) } -->", R"([[".piece",["movable.htc"]]])"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine.Evaluate(std::string("JSON.stringify(compat.behaviorRules(") + Quote(c.sheet) + "))"), c.rules)
            << c.sheet;
}

} // namespace
