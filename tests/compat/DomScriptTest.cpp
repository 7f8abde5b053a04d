/*
 * Checks two old behaviours the layer restores: the year that getYear returns, and the
 * document.all kind of collection. The date test uses its own engine, while the collection tests
 * share a fixture that loads dom.js and then a fake list of six elements. A describe function in
 * the script turns an element, a collection or nothing into text, so that one string comparison
 * covers the three kinds of result.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

TEST(DomScriptTest, GetYearGivesTheFullYearFrom2000On)
{
    CompatScriptEngine engine({"date.js"});
    engine.Install("date");
    // Years from 1900 to 1999 come back less 1900, so 1999 gives 99; years outside that range come
    // back whole. The standard getYear would give 108 for 2008 and -1 for 1899, so these cases
    // tell the two apart. An invalid date stays NaN.
    const struct {
        const char* date;
        const char* year;
    } cases[] = {
        {"new Date(2008, 4, 1)", "2008"}, {"new Date(2000, 0, 1)", "2000"}, {"new Date(1999, 11, 31)", "99"},
        {"new Date(1900, 0, 1)", "0"},    {"new Date(1950, 5, 5)", "50"},   {"new Date(1899, 11, 31)", "1899"},
        {"new Date(2100, 0, 1)", "2100"}, {"new Date(NaN)", "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine.Evaluate(std::string(c.date) + ".getYear()"), c.year) << c.date;
    // Object.keys lists enumerable members only, so -1 means that a for-in loop over a date does
    // not meet getYear.
    EXPECT_EQ(engine.Evaluate("Object.keys(Date.prototype).indexOf('getYear')"), "-1");
}

// Elements with an id, a name or both, in document order.
const char FAKE_ELEMENTS[] = R"JS(
function element(tagName, id, name) {
  return {tagName: tagName, id: id || '', getAttribute: function (a) { return a === 'name' ? (name || null) : null; }};
}
var elements = [element('HTML'), element('DIV', 'menu'), element('INPUT', 'q1', 'answer'),
                element('INPUT', '', 'answer'), element('SPAN', 'note'), element('DIV', 'note')];
var all = compat.allCollection(function () { return elements; });
function describe(found) {
  if (found === null || found === undefined) return String(found);
  if (found.tagName) return found.tagName + '#' + found.id;
  return '[' + Array.prototype.map.call(found, describe).join(' ') + ']';
}
)JS";

// The fake elements run after dom.js is loaded because they call compat.allCollection at once. The
// collection gets a function that returns the array, not a copy of it.
class AllCollectionTest : public testing::Test {
protected:
    AllCollectionTest() : m_engine({"dom.js"}) { m_engine.Run(FAKE_ELEMENTS); }
    CompatScriptEngine m_engine;
};

TEST_F(AllCollectionTest, FindsByIndexNameAndCall)
{
    // One match gives the element itself and several give a collection, which can be called again,
    // as in all.note(1). An unknown name is undefined as a property but null as a call. The tags
    // method takes a name in any letter case and gives a collection even when it is empty.
    const struct {
        const char* expression;
        const char* found;
    } cases[] = {
        {"all[1]", "DIV#menu"},
        {"all(1)", "DIV#menu"},
        {"all.item(0)", "HTML#"},
        {"all.menu", "DIV#menu"},
        {"all['menu']", "DIV#menu"},
        {"all('menu')", "DIV#menu"},
        {"all.q1", "INPUT#q1"},
        {"all.answer", "[INPUT#q1 INPUT#]"},
        {"all('answer', 1)", "INPUT#"},
        {"all.item('note', 0)", "SPAN#note"},
        {"all.note", "[SPAN#note DIV#note]"},
        {"all.note(1)", "DIV#note"},
        {"all.namedItem('menu')", "DIV#menu"},
        {"all.missing", "undefined"},
        {"all('missing')", "null"},
        {"all[9]", "undefined"},
        {"all.tags('div')", "[DIV#menu DIV#note]"},
        {"all.tags('INPUT')[1]", "INPUT#"},
        {"all.tags('input').answer", "[INPUT#q1 INPUT#]"},
        {"all.tags('table')", "[]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(std::string("describe(") + c.expression + ")"), c.found) << c.expression;
}

TEST_F(AllCollectionTest, CountsLiveAndTestsTrueAsInIe)
{
    // The count is read before and after an element is pushed onto the array, so a collection that
    // had kept its first count would still say 6.
    EXPECT_EQ(m_engine.Evaluate("all.length"), "6");
    EXPECT_EQ(m_engine.Evaluate("elements.push(element('P', 'late')); [all.length, describe(all.late)].join()"),
              "7,P#late");
    EXPECT_EQ(m_engine.Evaluate("[!!all, all ? 'ie' : 'other', 'menu' in all, 'missing' in all, String(all)].join()"),
              "true,ie,true,false,[object]");
    EXPECT_EQ(m_engine.Evaluate("var tags = []; for (var e of all.tags('div')) tags.push(e.id); tags.join()"),
              "menu,note");
}

} // namespace
