/*
 * Evaluates small pieces of JavaScript against the layer's DHTML scripts and compares the text of
 * each result with the expected string. The fixture gives every test a new engine with five
 * scripts loaded, so globals set in one test do not reach the next, while those set by one
 * Evaluate call stay for later calls in the same test. Expected lists are flattened with join, so
 * one comparison covers both content and order. Where a function needs a document, an element or a
 * collection, the script builds a small fake with just the members the test relies on.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

class DhtmlScriptTest : public testing::Test {
protected:
    DhtmlScriptTest() : m_engine({"dom.js", "domextras.js", "keycodes.js", "popup.js", "expressions.js"}) {}
    CompatScriptEngine m_engine;
};

// The end of an expression is found by pairing parentheses, not by taking the first closing one.
// In the third case the ')' inside quotes closes nothing, so the source runs on to the 0 before
// the real end. The keyword matches in any letter case, and an expression that never closes gives
// no entry at all.
TEST_F(DhtmlScriptTest, ExpressionsRunToTheParenthesisThatClosesThem)
{
    const struct {
        const char* block;
        // Several finds are joined with '|' in the order of the block; an empty string means that
        // none was found.
        const char* found; // property=source, one a line
    } cases[] = {
        {"width: expression(document.body.clientWidth - 20 + 'px')", "width=document.body.clientWidth - 20 + 'px'"},
        {"top: expression((document.documentElement.scrollTop || document.body.scrollTop) + 10); color: red",
         "top=(document.documentElement.scrollTop || document.body.scrollTop) + 10"},
        {"left:expression(this.offsetParent ? ')' + 1 : 0);height: EXPRESSION(Math.max(1, 2))",
         "left=this.offsetParent ? ')' + 1 : 0|height=Math.max(1, 2)"},
        {"width: expression(unclosed(", ""},
        {"width: 20px", ""},
    };
    // The block is spliced between double quotes in the script, so a case may hold single quotes
    // but no double quote of its own.
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(std::string("compat.cssExpressions(\"") + c.block
                                    + "\").map(function (e) { return e.property + '=' + e.source; }).join('|')"),
                  c.found)
            << c.block;
}

TEST_F(DhtmlScriptTest, SheetRulesWithExpressionsAreFoundPastTheirBraces)
{
    // The doubled backslash leaves an escape for the script, which turns it into a line break
    // inside the sheet. The braces in the leading comment open no rule, and the brace that ends
    // {b: 1} does not end the #menu rule. The p rule and the print block hold no expression and so
    // are missing from the result.
    EXPECT_EQ(m_engine.Evaluate("compat.cssExpressionRules('/* x { } */ p { color: red }\\n"
                                "#menu, .bar { top: expression(a ? {b: 1}.b : 2); }\\n"
                                "@media print { i { left: 0 } }\\n div.x { height: expression(5) }')"
                                ".map(function (r) { return r.selector + ':' + r.expressions.map(function (e) {"
                                " return e.property + '=' + e.source; }).join(); }).join('|')"),
              "#menu, .bar:top=a ? {b: 1}.b : 2|div.x:height=5");
}

// The type tests of the era's libraries: the collection's name in toString,
// no call(), no toArray; and its members, keys and prototype.
TEST_F(DhtmlScriptTest, CalledChildrenFindByIndexAndNameAndLookLikeTheCollection)
{
    // The fake counts its length from its own enumerable keys, so a member added later counts too.
    // Its namedItem throws unless it is called on a Collection, which catches a wrapper that
    // passes a wrong receiver. One element has the name 'dup' and another the id 'dup', so looking
    // up that word must find two.
    m_engine.Evaluate(R"(
        function Collection(elements) { var self = this; elements.forEach(function (e, i) { self[i] = e; }); }
        Object.defineProperty(Collection.prototype, 'length', { get: function () { return Object.keys(this).length; } });
        Collection.prototype.namedItem = function (name) {
          if (!(this instanceof Collection)) throw new TypeError('illegal invocation');
          return this[0].id === name ? this[0] : null;
        };
        Collection.prototype[Symbol.toStringTag] = 'HTMLCollection';
        function element(id, name) { return { id: id, getAttribute: function () { return name || null; } }; }
        var real = new Collection([element('a'), element('b'), element('', 'dup'), element('dup')]);
        var children = compat.callableChildren(real);)");
    const struct {
        // Calls with an index out of range, an unknown name, no argument or a sub-index past the
        // matches give null or undefined, which join writes as nothing: four such results make
        // ",,,".
        const char* script;
        const char* value;
    } cases[] = {
        {"children(1).id + children('1').id + children('b').id", "bbb"},
        {"[children(9), children('none'), children(), children('dup', 5)].join()", ",,,"},
        {"children('dup').length + ' ' + children('dup', 1).id + ' ' + children.item('dup').length", "2 dup 2"},
        {"children.length + ' ' + children[0].id + ' ' + children.namedItem('a').id", "4 a a"},
        {"typeof children", "function"},
        {"Object.prototype.toString.call(children) + String(children)",
         "[object HTMLCollection][object HTMLCollection]"},
        {"[children.call, children.apply, 'toArray' in Object(children), children instanceof Collection].join()",
         ",,false,true"},
        {"Object.keys(children).join() + ' ' + Array.prototype.slice.call(children).length", "0,1,2,3 4"},
        {"children.expando = 3; real.expando", "3"},
    };
    // The cases share one collection and run in order. The expando case must stay last, since it
    // writes through to the real collection and would raise its length from 4 to 5.
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(c.script), c.value) << c.script;
}

// The rules of a sheet's text, those of @media blocks with their media,
// blocks ending past braces in strings and script.
TEST_F(DhtmlScriptTest, SheetTextRulesComeInTheirOrderWithTheirMedia)
{
    // The at-rules for charset, import and font face give no entry, and the quoted brace in the
    // first rule does not end it early. Nested media blocks are joined with "and", so the i rule
    // gets "screen and (max-width: 9px)", while rules outside any block have empty media.
    EXPECT_EQ(
        m_engine.Evaluate("compat.cssTextRules('@charset \"x\"; @import url(a.css);\\n a { content: \"}\" }\\n"
                          "@media screen { b { top: expression({c: 1}.c) } @media (max-width: 9px) { i { x: 1 } } }\\n"
                          "@font-face { font-family: f } u { y: 2 }').map(function (r) {"
                          " return r.selector + '[' + r.media + ']'; }).join('|')"),
        "a[]|b[screen]|i[screen and (max-width: 9px)]|u[]");
    EXPECT_EQ(m_engine.Evaluate("compat.cssExpressionRules('@media print { #menu { top: expression(1) } }')"
                                ".map(function (r) { return r.selector + ':' + r.media; }).join()"),
              "#menu:print");
}

TEST_F(DhtmlScriptTest, ExpressionValuesInIesUnits)
{
    // Numbers for lengths get a px unit and lose their fraction, as 120.4 becomes 120px, while
    // z-index stays a bare number. Strings pass through, null gives an empty value, and NaN gets
    // no unit.
    const struct {
        const char* property;
        const char* value;
        const char* css;
    } cases[] = {
        {"width", "120.4", "120px"}, {"margin-left", "-3", "-3px"},
        {"width", "'50%'", "50%"},   {"color", "'red'", "red"},
        {"z-index", "3", "3"},       {"height", "null", ""},
        {"top", "NaN", "NaN"},       {"background-color", "'#fff'", "#fff"},
    };
    // The value is spliced in without quotes, as script source, so the string cases carry their
    // own quotes and null and NaN arrive as real values.
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(std::string("compat.expressionValue('") + c.property + "', " + c.value + ")"),
                  c.css)
            << c.property << " " << c.value;
}

TEST_F(DhtmlScriptTest, PopupsArePlacedByTheirElementOrOnTheScreen)
{
    // The view's origin on the screen. With an element the offset is added to its box: 30 + 10 and
    // 40 + 20 give 40, 60. Without one the position is a screen position and the origin is taken
    // off: 300 - 100 and 200 - 50 give 200, 150. A missing coordinate counts as 0, hence -100,
    // -50.
    const std::string view = "{left: 100, top: 50}";
    EXPECT_EQ(m_engine.Evaluate("JSON.stringify(compat.popupPlace(10, 20, {getBoundingClientRect: function () {"
                                " return {left: 30, top: 40}; }}, "
                                + view + "))"),
              R"({"left":40,"top":60})");
    EXPECT_EQ(m_engine.Evaluate("JSON.stringify(compat.popupPlace(300, 200, null, " + view + "))"),
              R"({"left":200,"top":150})");
    EXPECT_EQ(m_engine.Evaluate("JSON.stringify(compat.popupPlace(undefined, undefined, null, " + view + "))"),
              R"({"left":-100,"top":-50})");
}

TEST_F(DhtmlScriptTest, StyleChangesAreNamedAsIeNamedThem)
{
    EXPECT_EQ(m_engine.Evaluate("compat.stylePropertyName('background-color')"), "style.backgroundColor");
    EXPECT_EQ(m_engine.Evaluate("compat.stylePropertyName('color')"), "style.color");
    EXPECT_EQ(m_engine.Evaluate("compat.stylePropertyName('border-top-width')"), "style.borderTopWidth");
}

// The Tab key's order as IE kept it: positive tab indexes first, by index,
// then the rest as the document holds them; disabled, hidden and unfocusable
// fields are passed over.
TEST_F(DhtmlScriptTest, TheTabOrderPutsPositiveIndexesFirst)
{
    // Field e has index 1, then b and i share index 2 and keep their document order, then a and h
    // follow with 0. The negative index drops c, and g is dropped because it has no client
    // rectangles. The fake querySelectorAll ignores its selector, so the filtering seen here is
    // done on the fields themselves.
    EXPECT_EQ(
        m_engine.Evaluate(
            "function field(id, tabIndex, extra) { var f = {id: id, tabIndex: tabIndex, disabled: false, type: 'text',"
            " getClientRects: function () { return [1]; }}; for (var k in extra || {}) f[k] = extra[k]; return f; }"
            "var fields = [field('a', 0), field('b', 2), field('c', -1), field('d', 0, {disabled: true}),"
            " field('e', 1), field('f', 0, {type: 'hidden'}), field('g', 0, {getClientRects: function () { return []; }}),"
            " field('h', 0), field('i', 2)];"
            "compat.tabOrder({querySelectorAll: function () { return fields; }}).map(function (f) { return f.id; }).join()"),
        "e,b,i,a,h");
}

} // namespace
