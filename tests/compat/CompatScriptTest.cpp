/*
 * Checks what CCompatScript makes of the built bundle, by evaluating the frame script or pieces of
 * it in bare JavaScriptCore contexts. FrameScript joins the settings made from its arguments with
 * the layer's code, once Load has succeeded. Some tests run the whole result under a scheme where
 * the layer stays idle; others cut out one statement and evaluate it alone, as there is no DOM for
 * the layer to run on. The last compares the bundle with its source files. Values and contexts are
 * owned by the caller and released by hand.
 */
#include "compat/CCompatScript.h"

#include "CompatScriptEngine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(CompatScriptTest, NoScriptWithoutABundle)
{
    CCompatScript script;
    // A failed Load leaves the object usable: FrameScript then gives an empty string.
    EXPECT_FALSE(script.Load(wxS("/nonexistent/quire-compat.js")));
    EXPECT_TRUE(script.FrameScript(wxS("ko_KR.UTF-8"), wxS("quire-book:///p/")).empty());
}

// The built bundle, in an engine without a DOM: off the book's scheme it
// must leave the global object as it found it.
TEST(CompatBundleTest, DoesNothingOffTheBooksScheme)
{
    for (const char* protocol : {"http:", "https:", "file:", "about:", "data:"}) {
        JSCContext* context = jsc_context_new();
        // `before` is among the names it records, because var declarations take effect before the
        // first statement runs. A name added or removed later changes the joined string; a new
        // value under an old name does not.
        const std::string setup = std::string("var location = {protocol: '") + protocol
                                  + "'};"
                                    "var before = Object.getOwnPropertyNames(this).join();";
        JSCValue* value = jsc_context_evaluate(context, setup.c_str(), -1);
        g_object_unref(value);
        CCompatScript script;
        ASSERT_TRUE(script.Load(wxS(QUIRE_COMPAT_BUNDLE)));
        value = jsc_context_evaluate(
            context, script.FrameScript(wxS("ko_KR"), wxS("quire-book:///p/")).utf8_string().c_str(), -1);
        EXPECT_EQ(jsc_context_get_exception(context), nullptr) << protocol;
        g_object_unref(value);
        value = jsc_context_evaluate(context, "Object.getOwnPropertyNames(this).join() === before", -1);
        EXPECT_TRUE(jsc_value_to_boolean(value)) << protocol;
        g_object_unref(value);
        g_object_unref(context);
    }
}

TEST(CompatBundleTest, SettingsAreDataNotCode)
{
    CCompatScript script;
    ASSERT_TRUE(script.Load(wxS(QUIRE_COMPAT_BUNDLE)));
    JSCContext* context = jsc_context_new();
    // `injected` exists from the start, so the last check reads a plain false unless a settings
    // value ran as code. The http: scheme keeps the layer itself idle.
    JSCValue* value = jsc_context_evaluate(context, "var injected = false; var location = {protocol: 'http:'};", -1);
    g_object_unref(value);
    // These values would end a string literal that is not fully escaped. In the third, escaping
    // the quote but not the backslash before it would give two backslashes and a bare quote, which
    // closes the literal. U+2028 counts as a line end in older JavaScript.
    const wxString hostiles[] = {wxS("\"; injected = true; \""), wxS("'; injected = true; '"),
                                 wxString::FromUTF8("\\\"}; injected = true; //\u2028"), wxS("</script>")};
    // The runs share one context, so an assignment made by any of them is still seen by the single
    // check at the end.
    for (const wxString& hostile : hostiles) {
        value = jsc_context_evaluate(context, script.FrameScript(wxS("ko_KR"), hostile).utf8_string().c_str(), -1);
        EXPECT_EQ(jsc_context_get_exception(context), nullptr);
        g_object_unref(value);
    }
    value = jsc_context_evaluate(context, "injected", -1);
    EXPECT_FALSE(jsc_value_to_boolean(value));
    g_object_unref(value);
    g_object_unref(context);
}

TEST(CompatBundleTest, MovieFontsAndTheTextCharsetReachTheLayersSettings)
{
    CCompatScript script;
    ASSERT_TRUE(script.Load(wxS(QUIRE_COMPAT_BUNDLE)));
    JSCContext* context = jsc_context_new();
    JSCValue* value = jsc_context_evaluate(context, "var location = {protocol: 'quire-book:'}; var seen = null;", -1);
    g_object_unref(value);
    // A font lists its address, its family names and the defaults it serves. The names are
    // repeated under each default: the first font puts NanumGothic and 나눔고딕 under both sans and
    // japaneseGothic.
    const std::vector<CCompatScript::CMovieFont> fonts = {
        {wxS("quire-book:///p/fonts/sans.ttf"),
         {wxS("NanumGothic"), wxString::FromUTF8(u8"나눔고딕")},
         {"sans", "japaneseGothic"}},
        {wxS("quire-book:///p/fonts/serif.ttf"), {wxS("NanumMyeongjo")}, {"serif"}}};
    // The settings are the first statement of the layer's function: read
    // them before the layer needs a window.
    std::string frame = script
                            .FrameScript(wxS("ko_KR"), wxS("quire-book:///p/"),
                                         CCompatScript::EMovieRenderer::PlayersChoice, fonts, wxS("EUC-KR"))
                            .utf8_string();
    const std::string marker = "var settings = ";
    const auto start = frame.find(marker);
    ASSERT_NE(start, std::string::npos);
    // The cut stops before the first semicolon that ends a line, so the settings must be written
    // without that pair inside them. What is left is a bare object literal, assigned to `seen`.
    const auto end = frame.find(";\n", start);
    value = jsc_context_evaluate(
        context, ("seen = " + frame.substr(start + marker.size(), end - start - marker.size()) + ";").c_str(), -1);
    g_object_unref(value);
    value = jsc_context_evaluate(context,
                                 "seen.movieFonts.sources.join() + '|' + seen.movieFonts.defaults.sans.join() + '|'"
                                 " + seen.movieFonts.defaults.japaneseGothic.join() + '|'"
                                 " + seen.movieFonts.defaults.serif.join() + '|' + seen.textCharset",
                                 -1);
    char* text = jsc_value_to_string(value);
    EXPECT_STREQ(text, u8"quire-book:///p/fonts/sans.ttf,quire-book:///p/fonts/serif.ttf|NanumGothic,나눔고딕|"
                       u8"NanumGothic,나눔고딕|NanumMyeongjo|EUC-KR");
    g_free(text);
    g_object_unref(value);
    g_object_unref(context);
}

TEST(CompatBundleTest, HoldsEveryFileOfTheLayer)
{
    // The files listed first must stand in the bundle byte for byte; a build step that minified or
    // reindented them would fail here.
    const std::string bundle = CompatScriptEngine::ReadFile(QUIRE_COMPAT_BUNDLE);
    for (const char* file : {"layer.js", "date.js", "document.js", "attributes.js", "navigator.js", "cookies.js",
                             "activex.js", "flash.js", "parts.js", "run.js"})
        EXPECT_NE(bundle.find(CompatScriptEngine::ReadSource(file)), std::string::npos) << file;
    // The parts are source texts, each its file exactly once read back.
    JSCContext* context = jsc_context_new();
    // The part assignments need no more than an empty compat.parts, so each can run without the
    // rest of the bundle.
    g_object_unref(jsc_context_evaluate(context, "var compat = {parts: {}};", -1));
    for (const auto& [name, file] : {std::pair{"events", "events.js"},
                                     {"dom", "dom.js"},
                                     {"style", "style.js"},
                                     {"window", "window.js"},
                                     {"xml", "xmldom.js"},
                                     {"media", "media.js"},
                                     {"player", "player.js"},
                                     {"movieHandles", "moviehandles.js"},
                                     {"movieMethods", "moviemethods.js"},
                                     {"movieText", "movietext.js"},
                                     {"movieRecovery", "movierecovery.js"}}) {
        // The leading line break ties the match to the start of a line.
        const std::string line = std::string("\ncompat.parts.") + name + " = ";
        const size_t start = bundle.find(line);
        ASSERT_NE(start, std::string::npos) << name;
        // Line breaks of the part's own source are escaped inside its literal, so the first raw
        // semicolon and line break end the statement. With start 10 and end 50, the substring
        // below covers 11 to 50, which drops the leading line break and keeps the semicolon.
        const size_t end = bundle.find(";\n", start + 1);
        g_object_unref(jsc_context_evaluate(context, bundle.substr(start + 1, end - start).c_str(), -1));
        JSCValue* text = jsc_context_evaluate(context, (std::string("compat.parts.") + name).c_str(), -1);
        gchar* read = jsc_value_to_string(text);
        // Around the file's text a part carries the strict mode directive, which must come first
        // to count, and a sourceURL line, by which the engine names the script in errors and
        // debuggers.
        EXPECT_EQ(read, "'use strict';\n" + CompatScriptEngine::ReadSource(file) + "\n//# sourceURL=quire-compat/"
                            + file + "\n")
            << name;
        g_free(read);
        g_object_unref(text);
    }
    g_object_unref(context);
}

} // namespace
