/*
 * Checks what old pages expect of a window: a frames collection that can be called, an external
 * object and clipboard access. A fake page with frames and decoy members stands in for the browser
 * window, and a fake console keeps the warnings. The tests make each object through compat and
 * then use it as a page's script would. Results come back as text, so null and undefined stay
 * apart.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

// A page window with two frames and members of its own that are no frames;
// the console notes what the layer says.
const char FAKE_WINDOW[] = R"JS(
var warned = [];
var console = {warn: function (text) { warned.push(text); }};
function frame(name, parent) { var made = {name: name, parent: parent}; made.window = made; return made; }
var page = {helper: {window: null}, title: 'page'};
page.frames = page;
page.window = page;
page.self = page;
page.length = 2;
page[0] = page.menu = frame('menu', page);
page[1] = page.main = frame('main', page);
var elsewhere = frame('elsewhere', {});
page.elsewhere = elsewhere;
)JS";

class WindowScriptTest : public testing::Test {
protected:
    // The fake page is run after window.js, and compat is called only after both.
    WindowScriptTest() : m_engine({"window.js"}) { m_engine.Run(FAKE_WINDOW); }
    CompatScriptEngine m_engine;
};

TEST_F(WindowScriptTest, FramesAreFoundByNameOrIndexCalledOrAsMembers)
{
    // A name counts only if it belongs to a frame of this page. Title is a string, self is the
    // page, helper has no window, and elsewhere is a frame with another parent. A number as text
    // works as an index; an index past the end, or no argument, gives null.
    const struct {
        const char* expression;
        const char* found;
    } cases[] = {
        {"frames('menu')", "menu"},    {"frames(1)", "main"},           {"frames('0')", "menu"},
        {"frames.main", "main"},       {"frames[0]", "menu"},           {"frames.item('main')", "main"},
        {"frames('nothing')", "null"}, {"frames('title')", "null"},     {"frames('self')", "null"},
        {"frames('helper')", "null"},  {"frames('elsewhere')", "null"}, {"frames(5)", "null"},
        {"frames()", "null"},
    };
    m_engine.Run("var frames = compat.framesCollection(page);");
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(std::string("var got = ") + c.expression + "; got ? got.name : String(got)"),
                  c.found)
            << c.expression;
    // The collection is a function, yet its length must be the number of frames and not of
    // parameters. The in operator finds frame names but not other members of the page.
    EXPECT_EQ(m_engine.Evaluate("[frames.length, 'menu' in frames, 'title' in frames, typeof frames].join()"),
              "2,true,false,function");
}

TEST_F(WindowScriptTest, ExternalAnswersInAnyLetterCaseAndSaysWhatWasAsked)
{
    m_engine.Run("var external = compat.externalObject();");
    // Order and number of the rows matter: the first is the one whose warning is compared below,
    // and each call adds one warning, six in all.
    const struct {
        const char* call;
        const char* answer;
    } cases[] = {
        {"AddFavorite('quire-book:///a.htm', 'Lesson')", "undefined"},
        {"addFavorite('x')", "undefined"},
        {"AddChannel('c.cdf')", "undefined"},
        {"IsSubscribed('c.cdf')", "false"},
        {"IsSearchProviderInstalled('http://s/')", "0"},
        {"NavigateAndFind('a.htm', 'word', 'main')", "undefined"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(std::string("String(external.") + c.call + ")"), c.answer) << c.call;
    // The warning uses the canonical spelling and quotes the arguments as they were passed.
    EXPECT_EQ(m_engine.Evaluate("warned[0]"),
              "Quire compatibility: window.external.AddFavorite(\"quire-book:///a.htm\", "
              "\"Lesson\") asked of a viewer without one");
    EXPECT_EQ(m_engine.Evaluate("warned.length"), "6");
    // An unknown member reads as undefined, so a page can test for it before calling.
    EXPECT_EQ(m_engine.Evaluate("[typeof external.RunProgram, 'addfavorite' in external, 'Format' in external].join()"),
              "undefined,true,false");
}

TEST_F(WindowScriptTest, ClipboardDataAsksTheViewerForTextAndTellsWhatItGot)
{
    // The fake viewer notes each request as JSON and returns whatever answer holds. It looks both
    // variables up when called, so a row can reset them without making a new clipboard object.
    m_engine.Run("var asked = [], answer = null;"
                 "var clipboard = compat.clipboardObject(function (request) {"
                 "  asked.push(JSON.stringify(request)); return answer; });");
    // Text and URL are written as text, and 42 is turned into a string first. Formats such as HTML
    // or File are refused without asking the viewer, hence no request. A null from the viewer
    // makes setData false and getData null. Clearing is a request to write an empty text.
    const struct {
        const char* call;
        const char* answer; // the viewer's
        const char* result;
        const char* asked;
    } cases[] = {
        {"setData('Text', 42)", "'set'", "true", R"({"text":"42"})"},
        {"setData('URL', 'a.htm')", "'set'", "true", R"({"text":"a.htm"})"},
        {"setData('text', 'x')", "null", "false", R"({"text":"x"})"},
        {"setData('HTML', '<b>')", "'set'", "false", ""},
        {"getData('Text')", "'copied'", "copied", "{}"},
        {"getData('TEXT')", "null", "null", "{}"},
        {"getData('File')", "'copied'", "null", ""},
        {"clearData('Text')", "'set'", "true", R"({"text":""})"},
        {"clearData()", "'set'", "true", R"({"text":""})"},
    };
    for (const auto& c : cases) {
        m_engine.Run(std::string("asked = []; answer = ") + c.answer + ";");
        EXPECT_EQ(m_engine.Evaluate(std::string("String(clipboard.") + c.call + ")"), c.result) << c.call;
        // A second request would show up behind a bar, so this also checks that the viewer is
        // asked no more than once.
        EXPECT_EQ(m_engine.Evaluate("asked.join('|')"), c.asked) << c.call;
    }
}

} // namespace
