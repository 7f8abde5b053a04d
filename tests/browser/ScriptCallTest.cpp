/*
 * Checks the script text built to call a page's function, and how the text it evaluates to becomes
 * an outcome. The fixture evaluates the built script in a JavaScript context of its own and the
 * tests pass the result to ReadOutcome, so both halves are tested against each other. What the
 * function received stays in script variables, which later evaluations in the same context read
 * back.
 */
#include "browser/CScriptCall.h"

#include <gtest/gtest.h>
#include <jsc/jsc.h>

namespace {

// Runs the built call in a real JavaScript engine, where `window` is the
// global object and `record` keeps the arguments the function received.
class ScriptCallTest : public testing::Test {
protected:
    ScriptCallTest() : m_context(jsc_context_new())
    {
        // slice copies `arguments` into a real array; JSON.stringify would otherwise write an
        // object with the keys "0", "1" and so on.
        Evaluate("var window = this; var called = []; var injected = false;"
                 "function record() { called.push(Array.prototype.slice.call(arguments)); }"
                 "function fails() { throw new Error('no'); }");
    }
    ~ScriptCallTest() override { g_object_unref(m_context); }

    // Gives the script's result as a string, so false arrives as "false". The text and the value
    // both belong to the caller, hence the copy before each is released.
    std::string Evaluate(const std::string& script)
    {
        JSCValue* value = jsc_context_evaluate(m_context, script.c_str(), -1);
        gchar* text = jsc_value_to_string(value);
        std::string result = text ? text : "";
        g_free(text);
        g_object_unref(value);
        return result;
    }

    std::string Call(const wxString& function, const wxArrayString& arguments)
    {
        return Evaluate(CScriptCall::Build(function, arguments).utf8_string());
    }

    JSCContext* m_context;
};

TEST_F(ScriptCallTest, PassesTheArgumentsInOrder)
{
    wxArrayString arguments;
    arguments.Add(wxS("notify"));
    arguments.Add(wxS("app"));
    EXPECT_EQ(CScriptCall::ReadOutcome(wxString::FromUTF8(Call(wxS("record"), arguments))),
              CScriptCall::EOutcome::Called);
    EXPECT_EQ(Evaluate("JSON.stringify(called)"), R"([["notify","app"]])");
}

TEST_F(ScriptCallTest, AnEmptyListCallsWithoutArguments)
{
    EXPECT_EQ(CScriptCall::ReadOutcome(wxString::FromUTF8(Call(wxS("record"), wxArrayString()))),
              CScriptCall::EOutcome::Called);
    // One call with no arguments; a function that was not called would leave "[]".
    EXPECT_EQ(Evaluate("JSON.stringify(called)"), "[[]]");
}

TEST_F(ScriptCallTest, NoTextBecomesCode)
{
    // The texts try to end a string literal with either quote, with a backslash ahead of the
    // quote, with line breaks and separators, or to be evaluated as a template.
    const wxString hostile[] = {
        wxS("\"); injected = true; (\""),
        wxS("'); injected = true; ('"),
        wxS("\\\"); injected = true; //"),
        wxS("</script><script>injected = true</script>"),
        wxString::FromUTF8("line\nbreak\u2028separator\u2029\t\r"),
        wxString::FromUTF8("문제은행 ${injected = true}"),
    };
    wxArrayString arguments;
    for (const wxString& text : hostile)
        arguments.Add(text);
    EXPECT_EQ(CScriptCall::ReadOutcome(wxString::FromUTF8(Call(wxS("record"), arguments))),
              CScriptCall::EOutcome::Called);
    EXPECT_EQ(Evaluate("String(injected)"), "false");
    // An unchanged flag is not enough: each text also has to arrive character for character.
    for (size_t i = 0; i < arguments.size(); ++i)
        EXPECT_EQ(wxString::FromUTF8(Evaluate("called[0][" + std::to_string(i) + "]")), arguments[i]) << i;

    EXPECT_EQ(CScriptCall::ReadOutcome(wxString::FromUTF8(Call(wxS("record'); injected = true; ('"), arguments))),
              CScriptCall::EOutcome::UnknownName);
    EXPECT_EQ(Evaluate("String(injected)"), "false");
}

TEST_F(ScriptCallTest, ReportsUnknownNamesAndExceptions)
{
    EXPECT_EQ(CScriptCall::ReadOutcome(wxString::FromUTF8(Call(wxS("CmdFromApp"), wxArrayString()))),
              CScriptCall::EOutcome::UnknownName);
    // `injected` exists but holds false, and a name that is not a function counts as unknown.
    EXPECT_EQ(CScriptCall::ReadOutcome(wxString::FromUTF8(Call(wxS("injected"), wxArrayString()))),
              CScriptCall::EOutcome::UnknownName);
    EXPECT_EQ(CScriptCall::ReadOutcome(wxString::FromUTF8(Call(wxS("fails"), wxArrayString()))),
              CScriptCall::EOutcome::Exception);
    EXPECT_EQ(CScriptCall::FailureText(CScriptCall::EOutcome::UnknownName), wxS("Unknown name."));
    EXPECT_EQ(CScriptCall::FailureText(CScriptCall::EOutcome::Exception), wxS("Exception occurred."));
    // A script that yields no result must not pass for a completed call.
    EXPECT_EQ(CScriptCall::ReadOutcome(wxS("undefined")), CScriptCall::EOutcome::Exception);
}

} // namespace
