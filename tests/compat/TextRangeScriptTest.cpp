/*
 * Checks text ranges over a form field: the search and end point helpers first, then range objects
 * that read, write, move, find and compare. The scripts are loaded and a fake field is added
 * before each test, so a test starts with the full text and an unfocused field. Within one test
 * the script's variables live on from one Evaluate to the next, and several steps build on the
 * ones before. Positions count characters from 0, with the end just past the last character.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

// A text field as small as a range over it needs: its value and where the
// reader's selection in it lies.
const char FAKE_FIELD[] = R"JS(
var field = {value: 'The quick brown fox', focused: false, selection: null,
             focus: function () { this.focused = true; },
             setSelectionRange: function (start, end) { this.selection = [start, end]; }};
function rangeOver(start, end) { return new compat.TextRange(window, null, field, start, end); }
)JS";

class TextRangeScriptTest : public testing::Test {
protected:
    TextRangeScriptTest() : m_engine({"activex.js", "textrange.js"}) { m_engine.Run(FAKE_FIELD); }
    CompatScriptEngine m_engine;
};

TEST_F(TextRangeScriptTest, FindTextLooksAsItsFlagsSay)
{
    // Flag 2 asks for whole words and flag 4 for the same letter case. Backwards, a match must end
    // at or before the start position: from 11 the second "two" (8 to 11) is found, from 10 only
    // the one at 4. With flag 2 the "cat" at 7 inside "concat" is passed over for the one at 11.
    // The Korean row shows that the index counts characters, not UTF-8 bytes.
    const struct {
        const char* text;
        const char* wanted;
        int from;
        bool backwards;
        int flags;
        int found;
    } cases[] = {
        {"one Two two", "two", 0, false, 0, 4},
        {"one Two two", "two", 0, false, 4, 8},
        {"one Two two", "two", 5, false, 0, 8},
        {"one Two two", "two", 11, true, 0, 8},
        {"one Two two", "two", 10, true, 0, 4},
        {"one Two two", "two", 2, true, 0, -1},
        {"cat concat cat", "cat", 1, false, 2, 11},
        {"cat concat cat", "cat", 14, true, 2, 11},
        {"cat concat", "cat", 1, false, 2, -1},
        {"서울과 부산", "부산", 0, false, 0, 4},
        {"abc", "", 0, false, 0, -1},
        {"abc", "d", 0, false, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(std::string("compat.findInText('") + c.text + "', '" + c.wanted + "', "
                                    + std::to_string(c.from) + ", " + (c.backwards ? "true" : "false") + ", "
                                    + std::to_string(c.flags) + ")"),
                  std::to_string(c.found))
            << c.text << " / " << c.wanted << " from " << c.from;
}

TEST_F(TextRangeScriptTest, EndPointNamesAreIesAndOthersAreRefused)
{
    // The first word names the end of the range that is called, the second the end of the range
    // passed in.
    EXPECT_EQ(m_engine.Evaluate("var ends = compat.endPoints('StartToEnd'); ends.own + ' ' + ends.other"), "start end");
    // Letter case does not matter. This assigns to the variable the line above declared.
    EXPECT_EQ(m_engine.Evaluate("ends = compat.endPoints('endtostart'); ends.own + ' ' + ends.other"), "end start");
    // The engine reports an exception as "threw: " and its message, so a refusal is compared like
    // any other result.
    EXPECT_EQ(m_engine.Evaluate("compat.endPoints('StartToMiddle')"), "threw: Invalid argument.");
}

TEST_F(TextRangeScriptTest, ARangeOverAFieldReadsAndWritesItsValue)
{
    // Characters 4 to 9 of the value are "quick".
    EXPECT_EQ(m_engine.Evaluate("var range = rangeOver(4, 9); [range.text, range.htmlText, range.parentElement() === "
                                "field].join()"),
              "quick,quick,true");
    // Writing leaves the range empty behind the new text, at 4 + 4 = 8.
    EXPECT_EQ(m_engine.Evaluate("range.text = 'slow'; [field.value, range.text === ''].join()"),
              "The slow brown fox,true");
    // A field holds plain text, so the markup goes in as it is, at 8, and the range moves on to
    // 11.
    EXPECT_EQ(m_engine.Evaluate("range.pasteHTML('<b>'); field.value"), "The slow<b> brown fox");
    // The empty range becomes a caret at 11, which shows where both writes left it.
    EXPECT_EQ(m_engine.Evaluate("range.select(); [field.focused, field.selection].join()"), "true,11,11");
}

TEST_F(TextRangeScriptTest, ARangeOverAFieldMovesCollapsesAndFinds)
{
    // Moves return the distance really covered, so 40 from 0 stops at 19 and returns 19. An end
    // pushed past the other takes it along. A unit that is not handled, such as word here, returns
    // 0 and changes nothing. A negative count makes findText look back from the range: from 19, -8
    // reaches 11 and misses "quick", while -10 reaches 9 and takes in "brown" at 10. A failed
    // search leaves the range alone.
    const struct {
        const char* before; // done first to the range over the whole value
        const char* call;
        const char* result;
        const char* ends; // start,end once done
    } cases[] = {
        {"", "r.collapse()", "undefined", "0,0"},
        {"", "r.collapse(false)", "undefined", "19,19"},
        {"", "r.moveStart('character', 4)", "4", "4,19"},
        {"", "r.moveEnd('character', -16)", "-16", "0,3"},
        {"", "r.moveStart('character', 40)", "19", "19,19"},
        {"", "r.moveEnd('character', -40)", "-19", "0,0"},
        {"", "r.move('character', 10)", "10", "10,10"},
        {"r.collapse();", "r.moveEnd('textedit')", "1", "0,19"},
        {"", "r.moveStart('word', 1)", "0", "0,19"},
        {"", "r.findText('BROWN')", "true", "10,15"},
        {"", "r.findText('brown', 0, 4)", "true", "10,15"},
        {"", "r.findText('BROWN', 0, 4)", "false", "0,19"},
        {"r.collapse(false);", "r.findText('quick', -8)", "false", "19,19"},
        {"r.collapse(false);", "r.findText('brown', -10)", "true", "10,15"},
        {"r.moveStart('character', 5);", "r.findText('quick')", "false", "5,19"},
    };
    for (const auto& c : cases) {
        // The text and the range are made anew for each row, as the call changes the range. The
        // row's own preparation is appended as source, so it needs its closing semicolon.
        m_engine.Run(std::string("field.value = 'The quick brown fox'; var r = rangeOver(0, 19);") + c.before);
        EXPECT_EQ(m_engine.Evaluate(std::string("String(") + c.call + ")"), c.result) << c.before << c.call;
        // Read after the call, since this looks at the range the call has just changed.
        EXPECT_EQ(m_engine.Evaluate("[r.start, r.end].join()"), c.ends) << c.before << c.call;
    }
}

TEST_F(TextRangeScriptTest, RangesOverAFieldCompareAndSetTheirEndPoints)
{
    // The comparison gives the sign of own end against other end: for EndToStart 6 against 4 is 1.
    // Setting the start to 9 would pass the end at 6, so the end follows and the range is empty at
    // 9.
    const struct {
        const char* how;
        const char* compared; // (2, 6) against (4, 9)
        const char* set;      // (2, 6) once its end point is set from (4, 9)
    } cases[] = {
        {"StartToStart", "-1", "4,6"},
        {"StartToEnd", "-1", "9,9"},
        {"EndToStart", "1", "2,4"},
        {"EndToEnd", "-1", "2,9"},
    };
    for (const auto& c : cases) {
        // Both ranges are renewed for each row because setEndPoint changes the first. The
        // comparison has to come before it for the same reason.
        m_engine.Run("var a = rangeOver(2, 6), b = rangeOver(4, 9);");
        EXPECT_EQ(m_engine.Evaluate(std::string("a.compareEndPoints('") + c.how + "', b)"), c.compared) << c.how;
        EXPECT_EQ(m_engine.Evaluate(std::string("a.setEndPoint('") + c.how + "', b); [a.start, a.end].join()"), c.set)
            << c.how;
    }
    // A range contains a smaller one but not the other way round, and a duplicate equals its
    // source.
    EXPECT_EQ(m_engine.Evaluate("var whole = rangeOver(0, 19), part = rangeOver(4, 9);"
                                "[whole.inRange(part), part.inRange(whole), part.isEqual(part.duplicate())].join()"),
              "true,false,true");
}

} // namespace
