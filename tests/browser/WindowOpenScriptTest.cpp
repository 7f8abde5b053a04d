#include "browser/CWindowOpenScript.h"

#include <gtest/gtest.h>
#include <jsc/jsc.h>

namespace {

using EPrompt = CWindowOpenScript::EPrompt;

// Runs the viewer's scripts in a real JavaScript engine, in a global object
// made to look like a frame's window: `prompt` records what it was asked and
// gives the answers queued in `answers`; the engine's `window.open` records
// what it was asked in `opened`.
class WindowOpenScriptTest : public testing::Test {
protected:
    explicit WindowOpenScriptTest(const char* protocol = "quire-book:") : m_context(jsc_context_new())
    {
        Evaluate(std::string("var window = this; window.top = window; window.parent = window; window.frames = [];"
                             "window.name = ''; var location = {protocol: '")
                 + protocol
                 + "'};"
                   "var asked = [], answers = [];"
                   "window.prompt = function (message, text) { asked.push([message, text]); return answers.shift(); };"
                   "var opened = [];"
                   "window.open = function (url, name) { opened.push([url, name]); return {engineWindow: url}; };"

                   "var document = {createElement: function () { return {"
                   "  set href(v) { this.h = v.indexOf(':') > 0 ? v : 'quire-book:///book/' + v; },"
                   "  get href() { return this.h; }}; }};");
    }
    ~WindowOpenScriptTest() override { g_object_unref(m_context); }

    // The messages the page told the viewer, as JSON.
    std::string Told()
    {
        return Evaluate("JSON.stringify(asked.filter(function (a) { return a[0] === '" + Message(EPrompt::Tell)
                        + "'; }).map(function (a) { return JSON.parse(a[1]); }))");
    }

    std::string Evaluate(const std::string& script)
    {
        JSCValue* value = jsc_context_evaluate(m_context, script.c_str(), -1);
        gchar* text = jsc_value_to_string(value);
        std::string result = text ? text : "";
        g_free(text);
        g_object_unref(value);
        if (JSCException* exception = jsc_context_get_exception(m_context)) {
            result = std::string("exception: ") + jsc_exception_get_message(exception);
            jsc_context_clear_exception(m_context);
        }
        return result;
    }

    void Inject(const wxString& script) { Evaluate(script.utf8_string()); }

    static std::string Message(EPrompt prompt) { return CWindowOpenScript::PromptMessage(prompt).utf8_string(); }

    JSCContext* m_context;
};

TEST_F(WindowOpenScriptTest, BookPagesAskTheViewerThroughPromptsAndGetItsAnswers)
{
    Inject(CWindowOpenScript::FrameScript());
    const struct {
        const char* call;    // run after queueing `answer`
        const char* answer;  // the viewer's answer, as script
        const char* result;  // what the call gave the page, as JSON
        EPrompt prompt;      // what the viewer was asked
        const char* request; // with this text
    } cases[] = {
        {"typeof showModelessDialog('http://x/d.htm', 'free', 'status:no').close", "'viewer-7'", R"("function")",
         EPrompt::OpenWindow,
         R"({"kind":"dialog","url":"http://x/d.htm","features":"status:no","arguments":"\"free\""})"},
        {"window.open('http://x/p.htm', 'w', 'width=300')", "null", "null", EPrompt::OpenWindow,
         R"({"kind":"window","url":"http://x/p.htm","features":"width=300"})"},
        {"window.open('http://x/').closed", "'viewer-3', 'false'", "false", EPrompt::WindowClosed, "viewer-3"},
        {"window.open('http://x/').closed", "'viewer-4', 'true'", "true", EPrompt::WindowClosed, "viewer-4"},
    };
    for (const auto& c : cases) {
        Evaluate(std::string("asked = []; answers = [") + c.answer + "];");
        EXPECT_EQ(Evaluate(std::string("JSON.stringify(") + c.call + ")"), c.result) << c.call;
        EXPECT_EQ(Evaluate("asked[asked.length - 1][0]"), Message(c.prompt)) << c.call;
        EXPECT_EQ(Evaluate("asked[asked.length - 1][1]"), c.request) << c.call;
    }
}

TEST_F(WindowOpenScriptTest, AHandleClosesAndRaisesItsWindowThroughTheViewer)
{
    Inject(CWindowOpenScript::FrameScript());
    Evaluate("answers = ['viewer-9']; var w = window.open('http://x/', '', ''); w.focus(); w.close();");
    EXPECT_EQ(Told(), R"([{"command":"window","id":"viewer-9","action":"focus"},)"
                      R"({"command":"window","id":"viewer-9","action":"close"}])");
}

// A book page's window is the engine's: the viewer is told what it is to be,
// then the engine opens it, and the page gets what the engine gave.
TEST_F(WindowOpenScriptTest, BookWindowsAreAnnouncedThenOpenedByTheEngine)
{
    Inject(CWindowOpenScript::FrameScript());
    const struct {
        const char* call;    // what the page runs
        const char* request; // what the viewer is told
        const char* opened;  // what the engine is asked: [url, name]
    } cases[] = {
        {"window.open('p.htm', 'w', 'width=300')",
         R"({"kind":"window","url":"quire-book:///book/p.htm","features":"width=300"})",
         R"(["quire-book:///book/p.htm","w"])"},
        {"window.open('', 'sheet')", R"({"kind":"window","url":"about:blank","features":""})", R"(["","sheet"])"},
        {"window.open()", R"({"kind":"window","url":"about:blank","features":""})", R"(["",""])"},
        {"showModelessDialog('d.htm', window, 'status:no')",
         R"({"kind":"dialog","url":"quire-book:///book/d.htm","features":"status:no","argumentsKey":"1"})",
         R"(["quire-book:///book/d.htm","_blank"])"},
    };
    for (const auto& c : cases) {
        Evaluate("asked = []; opened = [];");
        const std::string given = Evaluate(std::string("JSON.stringify(") + c.call + ")");
        EXPECT_EQ(given, Evaluate(R"(JSON.stringify({engineWindow: opened[0][0]}))")) << c.call;
        EXPECT_EQ(Evaluate("asked.length + ' ' + asked[0][0]"), "1 " + Message(EPrompt::NewWindow)) << c.call;
        EXPECT_EQ(Evaluate("asked[0][1]"), c.request) << c.call;
        EXPECT_EQ(Evaluate("JSON.stringify(opened[0])"), c.opened) << c.call;
    }
    // The modeless dialog's opener keeps its arguments as they are.
    EXPECT_EQ(Evaluate("window.__quireDialogArguments['1'] === window"), "true");
}

TEST_F(WindowOpenScriptTest, ANamedFrameIsNavigatedInPlace)
{
    Inject(CWindowOpenScript::FrameScript());
    Evaluate("var frame = {name: 'main', location: {href: ''}, frames: []}; window.frames = [frame];");
    EXPECT_EQ(Evaluate("window.open('p.htm', 'main') === frame"), "true");
    EXPECT_EQ(Evaluate("frame.location.href + ' ' + asked.length + ' ' + opened.length"),
              "quire-book:///book/p.htm 0 0");
}

TEST_F(WindowOpenScriptTest, APageThatReplacedPromptStillReachesTheViewer)
{
    Inject(CWindowOpenScript::FrameScript());
    Evaluate("window.prompt = function () { return 'page'; };"
             R"(answers = ['{"op":"end","value":{"v":1}}'];)");
    EXPECT_EQ(Evaluate("JSON.stringify(showModalDialog('d.htm'))"), "1");
}

// The opener of a modal dialog waits in a prompt; what the viewer answers is
// either a request of the dialog's page, which it serves and answers in the
// next prompt, or the end with the return value.
TEST_F(WindowOpenScriptTest, AModalDialogsOpenerServesItsPageWhileItWaits)
{
    Inject(CWindowOpenScript::FrameScript());
    Evaluate("var given = {n: 1, add: function (k) { this.n += k; return this.n; }};"
             R"(answers = ['{"op":"request","kind":"get","id":0,"key":"n"}',)"
             R"(            '{"op":"request","kind":"get","id":0,"key":"add"}',)"
             R"(            '{"op":"request","kind":"call","id":1,"self":{"o":0},"args":[{"v":4}]}',)"
             R"(            '{"op":"end","value":{"m":{"back":{"o":0},"f":{"freed":1},"list":{"l":[{"v":"x"}]}}}}'];)"
             "var answer = showModalDialog('d.htm', given, 'dialogWidth:300px');");
    EXPECT_EQ(Evaluate("asked[0][0]"), Message(EPrompt::ModalDialog));
    EXPECT_EQ(Evaluate("var opening = JSON.parse(asked[0][1]); opening.argumentsRef + ' ' + opening.arguments"),
              R"({"r":0,"f":false,"a":false} {"n":1})");
    EXPECT_EQ(Evaluate("asked.slice(1).map(function (a) { var m = JSON.parse(a[1]); delete m.s; "
                       "return JSON.stringify(m); }).join(' ')"),
              R"({"op":"result","value":{"v":1}} {"op":"result","value":{"r":1,"f":true,"a":false}} )"
              R"({"op":"result","value":{"v":5}})");
    EXPECT_EQ(Evaluate("asked[1][0]"), Message(EPrompt::ModalExchange));
    // The opener's own object returns as itself; the dialog's function is freed.
    EXPECT_EQ(Evaluate("(answer.back === given) + ' ' + given.n + ' ' + answer.list[0]"), "true 5 x");
    EXPECT_EQ(Evaluate("try { answer.f(); 'ran' } catch (e) { e.message }"), "Can't execute code from a freed script");
}

// A modal dialog's page holds its opener's values through proxies: each use
// is a request, answered by the opener through the viewer.
TEST_F(WindowOpenScriptTest, AModalDialogsPageReachesItsOpenersValues)
{
    Inject(CWindowOpenScript::FrameScript());
    Inject(CWindowOpenScript::DialogPageScript(
        std::nullopt, std::nullopt,
        CWindowOpenScript::CModalSession{wxS("s1"), wxS(R"({"r":3,"f":false,"a":false})")}));
    Evaluate(R"(answers = ['{"op":"result","value":{"v":7}}', '{"op":"result","value":{"u":1}}'];)"
             "var n = dialogArguments.n; dialogArguments.m = 'set';");
    EXPECT_EQ(Evaluate("n + ' ' + asked.map(function (a) { return a[1]; }).join(' ')"),
              R"(7 {"kind":"get","id":3,"key":"n","op":"request","s":"s1"} )"
              R"({"kind":"set","id":3,"key":"m","value":{"v":"set"},"op":"request","s":"s1"})");
    Evaluate("asked = []; window.returnValue = {back: dialogArguments, f: function () {}};");
    EXPECT_EQ(Evaluate("JSON.parse(asked[asked.length - 1][1]).ref"), R"({"m":{"back":{"o":3},"f":{"freed":1}}})");
    // Once the opener's page has gone on, a further use fails as IE's did.
    Evaluate(R"(asked = []; answers = ['{"op":"end"}'];)");
    EXPECT_EQ(Evaluate("try { dialogArguments.n; 'read' } catch (e) { e.message }"),
              "Can't execute code from a freed script");
}

TEST_F(WindowOpenScriptTest, ADialogPageReadsItsArgumentsAndPassesOnItsReturnValue)
{
    Inject(CWindowOpenScript::DialogPageScript(wxString::FromUTF8(R"({"n":1,"s":["가"]})")));
    EXPECT_EQ(Evaluate("JSON.stringify(window.dialogArguments)"), R"({"n":1,"s":["가"]})");
    Evaluate("window.returnValue = {sum: 3}; window.returnValue = function () {};");
    EXPECT_EQ(Told(), R"([{"command":"return-value","value":"{\"sum\":3}"},{"command":"return-value"}])");
}

TEST_F(WindowOpenScriptTest, AModelessDialogReachesTheArgumentsItsOpenerKeeps)
{
    Evaluate("var given = {f: function () { return 7; }};"
             "window.opener = {__quireDialogArguments: {'3': given}};");
    Inject(CWindowOpenScript::DialogPageScript(std::nullopt, wxString(wxS("3"))));
    EXPECT_EQ(Evaluate("(window.dialogArguments === given) + ' ' + dialogArguments.f()"), "true 7");
}

TEST_F(WindowOpenScriptTest, ADialogWithoutArgumentsHasThemUndefined)
{
    Inject(CWindowOpenScript::DialogPageScript(std::nullopt));
    EXPECT_EQ(Evaluate("typeof window.dialogArguments"), "undefined");
}

class WebPageScriptTest : public WindowOpenScriptTest {
protected:
    WebPageScriptTest() : WindowOpenScriptTest("http:") {}
};

TEST_F(WebPageScriptTest, WebPagesGetNoneOfIt)
{
    Evaluate("var engineOpen = window.open;");
    Inject(CWindowOpenScript::FrameScript());
    Inject(CWindowOpenScript::DialogPageScript(wxS("1")));
    EXPECT_EQ(Evaluate("typeof showModalDialog + ' ' + typeof showModelessDialog + ' ' + typeof dialogArguments"
                       " + ' ' + (window.open === engineOpen)"),
              "undefined undefined undefined true");
    EXPECT_EQ(Evaluate("JSON.stringify(asked)"), "[]");
}

} // namespace
