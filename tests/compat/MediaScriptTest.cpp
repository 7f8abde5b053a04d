/*
 * Checks how the media script reads old media markup: which class ids name a player, what a tag or
 * control asks to be played, which file names and flag words count, and how volumes convert. The
 * tests hand plain values to functions on `compat` and compare the answers as text. No part is
 * installed and no page is set up, so the functions are tested apart from any element.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

class MediaScriptTest : public testing::Test {
protected:
    MediaScriptTest() : m_engine({"events.js", "activex.js", "media.js"}) {}
    CompatScriptEngine m_engine;
};

TEST_F(MediaScriptTest, KnowsThePlayersByTheirClassIds)
{
    // Letter case, braces and surrounding spaces make no difference to the match. An id that is
    // not a media player's, or an empty one, gives null, which String() turns into text the table
    // can hold.
    const struct {
        const char* classId;
        const char* version;
    } cases[] = {
        {"clsid:6BF52A52-394A-11D3-B153-00C04F79FAA6", "7"},
        {"CLSID:{6bf52a52-394a-11d3-b153-00c04f79faa6}", "7"},
        {" clsid:22D6F312-B0F6-11D0-94AB-0080C74C7E95 ", "6.4"},
        {"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000", "null"}, // Flash stays the Flash player's
        {"", "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(std::string("String(compat.mediaPlayerVersion('") + c.classId + "'))"), c.version)
            << c.classId;
}

TEST_F(MediaScriptTest, ReadsWhatEachTagAndControlAskedFor)
{
    // source | autoStart | controls | hidden | playCount
    const struct {
        // The arguments are the player version or kind of tag, the tag's attributes, and the
        // control's parameters, which are null for a plain tag. The versions 7 and 6.4 take their
        // settings from the third argument, the tags from the second.
        const char* call;
        // Defaults differ by kind: bgsound and dynsrc show no controls, and bgsound is also
        // hidden. Endless play is asked for in several ways, such as loop 'true', '-1' or
        // 'infinite', or a playcount of '0' for 6.4, and each comes out as Infinity.
        const char* request;
    } cases[] = {
        {"'7', {}, {url: 'a.wmv'}", "a.wmv|true|true|false|1"},
        {"'7', {}, {url: 'a.wmv', autostart: 'false', uimode: 'none', playcount: '3'}", "a.wmv|false|false|false|3"},
        {"'7', {}, {filename: 'a.wma', uimode: 'invisible', loop: 'true'}", "a.wma|true|false|true|Infinity"},
        {"'7', {}, {url: 'a.wmv', uimode: 'mini', autostart: '0'}", "a.wmv|false|true|false|1"},
        {"'6.4', {}, {filename: 'b.asf'}", "b.asf|true|true|false|1"},
        {"'6.4', {}, {filename: 'b.asf', autostart: '0', showcontrols: 'false', playcount: '0'}",
         "b.asf|false|false|false|Infinity"},
        {"'6.4', {}, {filename: 'b.asf', playcount: '2'}", "b.asf|true|true|false|2"},
        {"'embed', {src: 'c.wav', hidden: 'true', autostart: 'true', loop: 'true'}, null",
         "c.wav|true|false|true|Infinity"},
        {"'embed', {src: 'c.avi', autostart: 'false', loop: '2'}, null", "c.avi|false|true|false|2"},
        {"'bgsound', {src: 'd.mid', loop: '-1'}, null", "d.mid|true|false|true|Infinity"},
        {"'bgsound', {src: 'd.mid'}, null", "d.mid|true|false|true|1"},
        {"'dynsrc', {dynsrc: 'e.avi', loop: 'infinite'}, null", "e.avi|true|false|false|Infinity"},
        {"'dynsrc', {dynsrc: 'e.avi', start: 'mouseover'}, null", "e.avi|false|false|false|1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_engine.Evaluate(std::string("var r = compat.mediaRequest(") + c.call
                                    + "); [r.source, r.autoStart, r.controls, r.hidden, r.playCount].join('|')"),
                  c.request)
            << c.call;
    }
}

TEST_F(MediaScriptTest, TellsMediaFilesAndFlagsAsIeRead)
{
    // The extension is matched without regard to case and ends at a query or fragment, so
    // b/c.wmv?x=1 counts as wmv.
    EXPECT_EQ(m_engine.Evaluate("['a.WAV', 'b/c.wmv?x=1', 'd.mid#t', 'movie.swf', 'page.htm', ''].map(function (n) {"
                                "  return compat.isMediaFile(n); }).join()"),
              "true,true,true,false,false,false");
    // Words that are neither yes nor no, and a missing attribute (null), give the caller's
    // fallback.
    EXPECT_EQ(m_engine.Evaluate("['true', 'Yes', '-1', '1', 'false', 'no', '0', 'maybe', null].map(function (v) {"
                                "  return compat.mediaFlag(v, 'fallback'); }).join()"),
              "true,true,true,true,false,false,false,fallback,fallback");
}

TEST_F(MediaScriptTest, VolumeInDecibelsMapsToTheElementsVolume)
{
    // The scale is logarithmic: -2000 gives 10^(-2000/2000) = 0.1. Values above 0 are held at full
    // volume, where 500 would otherwise give about 1.78.
    EXPECT_EQ(m_engine.Evaluate("[0, -2000, -10000, -20000, 500].map(function (v) {"
                                "  return compat.volumeOfDecibels(v).toFixed(2); }).join()"),
              "1.00,0.10,0.00,0.00,1.00");
    // The logarithm of 0 has no finite value, so silence is given the floor of -10000. There is no
    // rounding in the test, so the results must be whole numbers.
    EXPECT_EQ(m_engine.Evaluate("[1, 0.1, 0].map(compat.decibelsOfVolume).join()"), "0,-2000,-10000");
}

} // namespace
