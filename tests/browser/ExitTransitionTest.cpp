#include "browser/CExitTransition.h"

#include <gtest/gtest.h>
#include <jsc/jsc.h>

namespace {

const char* const WIPE =
    R"JSON({"keyframes": [{"clipPath": "inset(0 0 0 0%)"}, {"clipPath": "inset(0 0 0 100%)"}], "duration": 800})JSON";
const char* const FADE = R"({"keyframes": [{"opacity": 1}, {"opacity": 0}], "duration": 300})";

std::string Message(const std::string& page, const std::string& site,
                    const std::string& background = "\"rgb(255, 0, 0)\"")
{
    return R"({"page": )" + page + R"(, "site": )" + site + R"(, "background": )" + background + "}";
}

TEST(ExitTransitionTest, OnlyTransitionsFitToPlayAreKept)
{
    const struct {
        std::string message;
        bool kept;
    } cases[] = {
        {Message(WIPE, "null"), true},
        {Message("null", FADE), true},
        {Message("null", "null"), false},
        {"not json", false},
        {"[1]", false},
        {Message(R"({"keyframes": [], "duration": 5})", "null"), false},
        {Message(R"({"keyframes": [{"opacity": {"a": 1}}], "duration": 5})", "null"), false},
        {Message(R"({"keyframes": ["opacity"], "duration": 5})", "null"), false},
        {Message(R"({"keyframes": [{"opacity": 1}], "duration": -1})", "null"), false},
        {Message(R"({"keyframes": [{"opacity": 1}], "duration": 600000})", "null"), false},
        {Message(R"({"keyframes": [{"opacity": 1}]})", "null"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CExitTransition::FromMessage(c.message).has_value(), c.kept) << c.message;
}

// The book is one site: Site-Exit where the window leaves the book,
// Page-Exit where it does not, or where the page has no Site-Exit.
TEST(ExitTransitionTest, SiteExitPlaysWhereTheWindowLeavesTheBook)
{
    const auto both = CExitTransition::FromMessage(Message(WIPE, FADE));
    ASSERT_TRUE(both);
    EXPECT_NE(both->ScriptFor(true)->Find(wxS("\"opacity\":0")), wxNOT_FOUND);
    EXPECT_NE(both->ScriptFor(false)->Find(wxS("inset(0 0 0 100%)")), wxNOT_FOUND);
    const auto pageOnly = CExitTransition::FromMessage(Message(WIPE, "null"));
    EXPECT_NE(pageOnly->ScriptFor(true)->Find(wxS("inset(0 0 0 100%)")), wxNOT_FOUND);
    const auto siteOnly = CExitTransition::FromMessage(Message("null", FADE));
    EXPECT_FALSE(siteOnly->ScriptFor(false));
    EXPECT_TRUE(siteOnly->ScriptFor(true));
}

// The next page's start, in a JavaScript engine with as much of a document
// as the script reaches: the cover goes over the page with the page left's
// background, takes the picture as it comes and plays the transition on it.
class ExitScriptTest : public testing::Test {
protected:
    ExitScriptTest() : m_context(jsc_context_new())
    {
        Evaluate(R"(var window = this; window.top = window; var played = [], timers = [], listeners = {};
            function setTimeout(f) { timers.push(f); }
            function MutationObserver() {} MutationObserver.prototype.observe = function () {};
            var cover = null;
            var document = { documentElement: { children: [], appendChild: function (e) { this.children.push(e); } },
              createElement: function () { cover = { style: {}, remove: function () { this.removed = true; },
                animate: function (frames, timing) { played.push([frames.length, timing.duration, this.style.backgroundImage || '']);
                                                      return {}; } }; return cover; },
              addEventListener: function (type, f) { listeners[type] = f; },
              querySelector: function () { return null; } };)");
    }
    ~ExitScriptTest() override { g_object_unref(m_context); }

    std::string Evaluate(const std::string& script)
    {
        JSCValue* value = jsc_context_evaluate(m_context, script.c_str(), -1);
        JSCException* exception = jsc_context_get_exception(m_context);
        gchar* text = exception ? g_strdup(jsc_exception_get_message(exception)) : jsc_value_to_string(value);
        std::string result = text ? text : "";
        g_free(text);
        g_object_unref(value);
        jsc_context_clear_exception(m_context);
        return result;
    }

    JSCContext* m_context;
};

TEST_F(ExitScriptTest, TheCoverPlaysFromThePictureOfThePageLeft)
{
    const auto exit = CExitTransition::FromMessage(Message(WIPE, "null", "\"rgb(255, 0, 0)\""));
    Evaluate(exit->ScriptFor(false)->utf8_string());
    EXPECT_EQ(
        Evaluate(
            "[document.documentElement.children.length, /background: rgb\\(255, 0, 0\\) /.test(cover.style.cssText),"
            " played.length].join()"),
        "1,true,0");
    Evaluate(CExitTransition::PictureScript(wxS("data:image/jpeg;base64,AAAA\"x")).utf8_string());
    EXPECT_EQ(Evaluate("played.join('|') + ' ' + ('quireExitPicture' in window)"),
              "2,800,url(\"data:image/jpeg;base64,AAAA\"x\") false");
    // The picture's wait ends in any case; the transition plays once.
    EXPECT_EQ(Evaluate("timers.forEach(function (f) { f(); }); played.length"), "1");
}

TEST_F(ExitScriptTest, WithoutThePictureThePlainCoverPlaysAndAPageWithItsOwnTransitionPlaysThat)
{
    const auto exit = CExitTransition::FromMessage(Message(FADE, "null", "\"red; background-image: url(x)\""));
    Evaluate(exit->ScriptFor(false)->utf8_string());
    EXPECT_EQ(Evaluate("/background: white /.test(cover.style.cssText) + ''"), "true");
    EXPECT_EQ(Evaluate("timers.forEach(function (f) { f(); }); played.join('|')"), "2,300,");
    Evaluate("played = []; document.querySelector = function () { return {}; }; cover = null;");
    Evaluate(exit->ScriptFor(false)->utf8_string());
    EXPECT_EQ(Evaluate("listeners.DOMContentLoaded(); timers.forEach(function (f) { f(); });"
                       " [played.length, cover.removed].join()"),
              "0,true");
}

} // namespace
