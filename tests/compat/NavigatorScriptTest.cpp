/*
 * Checks that a page asking the navigator who it is gets the answers of Internet Explorer 8. One
 * test calls the language conversion alone; the other installs the script over a fake Navigator
 * and reads the properties as a page would.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

TEST(NavigatorScriptTest, LanguagesInIesForm)
{
    CompatScriptEngine engine({"navigator.js"});
    // A language's main region is dropped, as de-DE gives de, while another is kept in lower case,
    // as de-AT gives de-at. English, Chinese and Portuguese keep their region in these rows.
    const struct {
        const char* tag;
        const char* ie;
    } cases[] = {
        {"ko-KR", "ko"},    {"ja-JP", "ja"},    {"de-DE", "de"},    {"de-AT", "de-at"}, {"en-US", "en-us"},
        {"en-GB", "en-gb"}, {"zh-TW", "zh-tw"}, {"zh-CN", "zh-cn"}, {"fr", "fr"},       {"pt-BR", "pt-br"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine.Evaluate(std::string("compat.ieLanguage('") + c.tag + "')"), c.ie) << c.tag;
}

TEST(NavigatorScriptTest, TheNavigatorSpeaksAsIe8)
{
    CompatScriptEngine engine({"navigator.js"}, R"({"language": "ko-KR", "playerUrl": ""})");
    // The fake must exist before the install, with its members on the prototype as in a browser,
    // so the script has something to override.
    engine.Run("function Navigator() {}"
               "Navigator.prototype = {userAgent: 'Mozilla/5.0 WebKit', appName: 'Netscape', appVersion: '5.0',"
               "  platform: 'Linux x86_64', language: 'ko-KR'};"
               "var navigator = new Navigator();");
    engine.Install("navigator");
    EXPECT_EQ(engine.Evaluate("navigator.userAgent"),
              "Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 5.1; Trident/4.0)");
    EXPECT_EQ(engine.Evaluate("navigator.appName"), "Microsoft Internet Explorer");
    EXPECT_EQ(engine.Evaluate("navigator.appVersion"), "4.0 (compatible; MSIE 8.0; Windows NT 5.1; Trident/4.0)");
    EXPECT_EQ(engine.Evaluate("navigator.platform"), "Win32");
    EXPECT_EQ(engine.Evaluate("[navigator.userLanguage, navigator.browserLanguage, navigator.systemLanguage].join()"),
              "ko,ko,ko");
    // The engine's own members stay, and IE's are not enumerated.
    EXPECT_EQ(engine.Evaluate("navigator.language"), "ko-KR");
    // for-in also walks the prototype. The fake's userAgent, appName, appVersion and platform
    // began as enumerable, so their replacements must hide them as well.
    EXPECT_EQ(engine.Evaluate("var names = []; for (var n in navigator) names.push(n); names.join()"), "language");
    // The usual IE tests find IE 8.
    EXPECT_EQ(engine.Evaluate("/MSIE (\\d+)/.exec(navigator.userAgent)[1] + ' ' +"
                              "(navigator.appName.indexOf('Microsoft') != -1) + ' ' +"
                              "parseFloat(navigator.appVersion.split('MSIE')[1])"),
              "8 true 8");
}

} // namespace
