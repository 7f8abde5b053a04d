/*
 * Runs short VBScript sources through the translator and runtime and compares the text they log,
 * or the message they throw, with what is expected. Statements are checked by ExpectLogs or by a
 * direct Run, single expressions by ExpectValues, which wraps them in CStr. Run empties the log
 * and the answers but keeps globals and procedures, so within one test later sources can build on
 * earlier ones and their order matters. Each test makes its own harness and starts with no script
 * globals.
 */
#include "VbScriptHarness.h"

#include <gtest/gtest.h>

namespace {

// The expected text has "|" between log lines and "," between the arguments of one Report. Report
// turns its arguments into text as JavaScript does, so a Boolean shows as "true" here but as
// "True" in a CValue. A source that fails gives only "threw: " and the message.
struct CCase {
    const char* source;
    const char* logged;
};

// All rows run in order on the one harness, so a row sees the variables and procedures of those
// before it. A mismatch prints its source and the remaining rows still run.
void ExpectLogs(VbScriptHarness& vb, const CCase* begin, const CCase* end)
{
    for (const CCase* c = begin; c != end; ++c)
        EXPECT_EQ(vb.Run(c->source), c->logged) << c->source;
}

struct CValue {
    const char* expression;
    const char* value; // as CStr gives it
};

// Each text is placed inside Report CStr(...), so it has to be one expression and not a statement.
void ExpectValues(VbScriptHarness& vb, std::initializer_list<CValue> cases)
{
    for (const CValue& c : cases)
        EXPECT_EQ(vb.Value(c.expression), c.value) << c.expression;
}

TEST(VbScriptTranslatorTest, StatementsRunAsVbScriptRanThem)
{
    VbScriptHarness vb;
    // Some results need a trace. Step -4 from 10 gives 10, 6 and 2, and stops because -2 is past
    // the limit of 1. Bounds include their upper end, so m(1, 1) has four elements, and the two
    // never set show as empty lines in "1|||4". In a one-line If, the statements after a colon
    // belong to the branch before them, hence "c|d". Exit For inside a Do leaves both loops with i
    // still 1. The rows share i and n, so each sets its own start.
    const CCase cases[] = {
        {"Dim a, b\na = 1 : b = 2\nReport a + b", "3"},
        {"x = 5\nIf x > 3 Then Report \"big\" Else Report \"small\"", "big"},
        {"x = 2\nIf x > 3 Then\n Report 1\nElseIf x = 2 Then\n Report 2\nElse\n Report 3\nEnd If", "2"},
        {"If 1 = 2 Then Report \"a\" : Report \"b\" Else Report \"c\" : Report \"d\"", "c|d"},
        {"For i = 1 To 3 : Report i : Next", "1|2|3"},
        {"For i = 10 To 1 Step -4\nReport i\nNext i", "10|6|2"},
        {"For i = 1 To 0\nReport i\nNext\nReport \"after\"", "after"},
        {"For Each v In Array(\"a\", \"b\")\nReport v\nNext", "a|b"},
        {"Dim m(1, 1)\nm(0, 0) = 1 : m(1, 1) = 4\nFor Each v In m : Report CStr(v) : Next", "1|||4"},
        {"n = 0\nDo While n < 3\nn = n + 1\nLoop\nReport n", "3"},
        {"n = 0\nDo\nn = n + 1\nLoop Until n >= 5\nReport n", "5"},
        {"n = 0\nDo\nn = n + 1\nIf n = 4 Then Exit Do\nLoop\nReport n", "4"},
        {"n = 0\nWhile n < 2\nn = n + 1\nWend\nReport n", "2"},
        {"For i = 1 To 5\nDo\nExit For\nLoop\nNext\nReport i", "1"},
        {"Select Case 7\nCase 1, 2\nReport \"low\"\nCase 3 To 8\nReport \"mid\"\nCase Else\nReport \"else\"\nEnd Select",
         "mid"},
        {"Select Case \"b\"\nCase \"a\" : Report 1\nCase Is > \"a\" : Report 2\nEnd Select", "2"},
        {"Select Case 9\nCase 1\nReport 1\nCase Else\nReport \"none\"\nEnd Select", "none"},
        {"Const TAX = 0.1 ' ten percent\nReport 200 * TAX", "20"},
        {"Report \"a\" & _\n  \"b\"", "ab"},
        {"Rem nothing here\nReport \"said \"\"hi\"\"\"", "said \"hi\""},
        {"<!--\nReport 1 - 2\n  -->", "-1"},
        {"Dim a()\nReDim a(2)\na(2) = \"z\"\nReDim Preserve a(3)\nReport UBound(a), a(2)", "3,z"},
        {"Set d = Nothing\nReport d Is Nothing, IsObject(d)", "true,true"},
    };
    ExpectLogs(vb, std::begin(cases), std::end(cases));
}

TEST(VbScriptTranslatorTest, ProceduresAndTheirNames)
{
    VbScriptHarness vb;
    // Inside Fact, assigning to the name sets the result while Fact(n - 1) calls: 5 * 4 * 3 * 2 *
    // 1 is 120. Pick(True) leaves with "a" already set and Pick(False) goes on to "b". The row
    // with Count needs j unused by the rows before it, since it checks that the j of the loop is
    // still Empty outside. `total` differs because a Dim outside the Sub declares it, so both
    // calls add to one variable: 2 + 3.
    const CCase cases[] = {
        // A Function returns through its name; case does not matter.
        {"Function Twice(n)\n Twice = n * 2\nEnd Function\nReport twice(4)", "8"},
        {"Function Fact(n)\nIf n <= 1 Then\nFact = 1\nElse\nFact = n * Fact(n - 1)\nEnd If\nEnd Function\nReport Fact(5)",
         "120"},
        {"Sub Greet(who)\nReport \"hi \" & who\nEnd Sub\nGreet \"kim\"\nCall Greet(\"lee\")\ngreet(\"park\")",
         "hi kim|hi lee|hi park"},
        {"Sub Early(n)\nIf n > 0 Then Exit Sub\nReport \"zero\"\nEnd Sub\nEarly 1 : Early 0", "zero"},
        {"Function Pick(n)\nPick = \"a\"\nIf n Then Exit Function\nPick = \"b\"\nEnd Function\nReport Pick(True) & Pick(False)",
         "ab"},
        // Procedures of a block exist before its first statement runs.
        {"Report Later()\nFunction Later()\nLater = \"early\"\nEnd Function", "early"},
        // Loop counters and assigned names are a procedure's own.
        {"i = \"outer\"\nSub Count()\nFor j = 1 To 2 : Next\nk = 3\nEnd Sub\nCount\nReport i, IsEmpty(j)",
         "outer,true"},
        {"Dim total\nSub AddTo(n)\ntotal = total + n\nEnd Sub\nAddTo 2 : AddTo 3\nReport total", "5"},
        {"Dim o\nSet o = Document\nReport IsObject(o), TypeName(Nothing), TypeName(Empty)", "true,Nothing,Empty"},
    };
    ExpectLogs(vb, std::begin(cases), std::end(cases));
}

TEST(VbScriptTranslatorTest, ByRefArgumentsReachTheCallersVariables)
{
    VbScriptHarness vb;
    // Bump is defined in the third row and used by later ones, so that row must stay ahead of
    // them. There z remains 5 after the two calls by value and becomes 6 through Call. Grow
    // resizes the caller's own array: words goes from two elements to three, so UBound is 2 and
    // Join gives "abc".
    const CCase cases[] = {
        {"Sub Swap(a, b)\nDim t\nt = a : a = b : b = t\nEnd Sub\nx = 1 : y = 2\nSwap x, y\nReport x, y", "2,1"},
        {"Sub Inc(ByVal n)\nn = n + 1\nEnd Sub\nz = 5\nInc z\nReport z", "5"},
        // In parentheses an argument goes by value; Call's parentheses are the call's.
        {"Sub Bump(ByRef n)\nn = n + 1\nEnd Sub\nz = 5\nBump (z)\nBump(z)\nReport z\nCall Bump(z)\nReport z", "5|6"},
        {"Sub Outer()\nDim v\nv = 1\nBump v\nReport v\nEnd Sub\nOuter", "2"},
        {"Function Grow(list)\nReDim Preserve list(2)\nlist(2) = \"c\"\nGrow = UBound(list)\nEnd Function\n"
         "words = Array(\"a\", \"b\")\nReport Grow(words), Join(words, \"\")",
         "2,abc"},
        // An expression is no variable; a procedure that fails gives nothing back.
        {"q = 1\nBump q + 1\nReport q", "1"},
    };
    ExpectLogs(vb, std::begin(cases), std::end(cases));
}

// The steps depend on each other: Score is 10, then 11, and both the JavaScript read and the last
// Dim expect that 11.
TEST(VbScriptTranslatorTest, BlocksShareTheirGlobalsWithEachOtherAndWithJavaScript)
{
    VbScriptHarness vb;
    // Declarations and assignments log nothing, so the result is empty.
    EXPECT_EQ(vb.Run("Dim Score\nScore = 10\nFunction Bonus(n)\nBonus = n + Score\nEnd Function"), "");
    // Three spellings of one variable: SCORE becomes 10 + 1, and bonus(1) then gives 1 + 11.
    EXPECT_EQ(vb.Run("SCORE = score + 1\nReport bonus(1)"), "12");
    // JavaScript calls VBScript by its declared names and reads its globals.
    EXPECT_EQ(vb.Engine().Evaluate("Bonus(100) + ',' + window.Score"), "111,11");
    // VBScript calls JavaScript in any letter case; a JavaScript function read
    // without arguments is called.
    vb.Engine().Run("window.jsTitle = function () { return 'from js'; };");
    EXPECT_EQ(vb.Run("Report JSTITLE()\nReport jstitle"), "from js|from js");
    // The engine's interface objects give way to the window's members of the
    // same name in another case, as Document does to document.
    vb.Engine().Run("window.object = { kind: 'the page\\'s' };");
    // Taken by exact case, Object would be JavaScript's own constructor, which has no `kind`.
    EXPECT_EQ(vb.Run("Report Object.Kind"), "the page's");
    // A second Dim keeps the value.
    EXPECT_EQ(vb.Run("Dim Score\nReport Score"), "11");
}

TEST(VbScriptTranslatorTest, OperatorsFollowVbScript)
{
    VbScriptHarness vb;
    // "+" adds when one side is a number and joins when both are strings. "^" binds tighter than
    // the sign, so -2 ^ 2 is -(2 ^ 2). Not, And and Or work on bits for numbers: 5 And 3 is 101
    // with 011, which leaves 1. True is -1 as a number. CInt rounds a half to the even neighbour,
    // so 2.5 and 3.5 give 2 and 4, joined as "24". 0.1 + 0.2 must print as 0.3, without the
    // trailing digits JavaScript would show. "&" takes Null as empty text, whereas "+" passes Null
    // on.
    ExpectValues(vb, {
                         {"\"1\" + 2", "3"},
                         {"\"1\" + \"2\"", "12"},
                         {"1 & 2", "12"},
                         {"7 \\ 2", "3"},
                         {"7 Mod 3", "1"},
                         {"2 ^ 10", "1024"},
                         {"-2 ^ 2", "-4"},
                         {"10 / 4", "2.5"},
                         {"True", "True"},
                         {"CInt(True)", "-1"},
                         {"Not 0", "-1"},
                         {"Not True", "False"},
                         {"5 And 3", "1"},
                         {"5 Or 3", "7"},
                         {"True And False", "False"},
                         {"1 < 2 And 2 < 3", "True"},
                         {"\"abc\" < \"abd\"", "True"},
                         {"\"10\" = 10", "True"},
                         {"Empty = 0", "True"},
                         {"Empty & \"x\"", "x"},
                         {"\"a\" = \"A\"", "False"},
                         {"Not 1 = 2", "True"},
                         {"&HFF", "255"},
                         {"1.5E3", "1500"},
                         {"3 - -1", "4"},
                         {"0.1 + 0.2", "0.3"},
                         {"CInt(2.5) & CInt(3.5)", "24"},
                         {"Null & \"x\"", "x"},
                         {"IsNull(Null + 1)", "True"},
                     });
}

TEST(VbScriptTranslatorTest, StringFunctions)
{
    VbScriptHarness vb;
    // Most rows join several results, so the expected text is read in pieces. "340" is InStr
    // finding 3, then 4, then 0 for no match; positions count from 1 at the start of the text even
    // when the search begins later. "cba-10" is "cba", -1 and 0. "-3-23-12.57" is Int going down
    // to -3, Fix cutting to -2, then 3, -1 and 2.57. Split of an empty text gives an array with no
    // elements, hence an upper bound of -1.
    ExpectValues(
        vb, {
                {"Len(\"hello\")", "5"},
                {"Left(\"hello\", 2) & Right(\"hello\", 3)", "hello"},
                {"Mid(\"hello\", 2, 3) & Mid(\"hello\", 4)", "elllo"},
                {"InStr(\"hello\", \"l\") & InStr(4, \"hello\", \"l\") & InStr(\"hello\", \"z\")", "340"},
                {"InStr(1, \"HELLO\", \"l\", vbTextCompare)", "3"},
                {"InStrRev(\"a.b.c\", \".\")", "4"},
                {"UCase(\"ab\") & LCase(\"CD\")", "ABcd"},
                {"\"[\" & Trim(\"  a  \") & LTrim(\" b\") & RTrim(\"c \") & \"]\"", "[abc]"},
                {"Replace(\"a-b-c\", \"-\", \"+\")", "a+b+c"},
                {"Replace(\"aXbxc\", \"x\", \"_\", 1, -1, vbTextCompare)", "a_b_c"},
                {"Join(Split(\"a,b,c\", \",\"), \"/\")", "a/b/c"},
                {"UBound(Split(\"\"))", "-1"},
                {"Space(2) & String(3, \"*\")", "  ***"},
                {"StrReverse(\"abc\") & StrComp(\"a\", \"b\") & StrComp(\"A\", \"a\", 1)", "cba-10"},
                {"Asc(\"A\") & Chr(66) & ChrW(44032)", "65B가"},
                {"CStr(12) & CDbl(\"1.5\") & CLng(\"7\")", "121.57"},
                {"Hex(255) & Oct(8)", "FF10"},
                {"IsNumeric(\"12.5\") & IsNumeric(\"abc\") & IsNumeric(\"\")", "TrueFalseFalse"},
                {"FormatNumber(1234.567, 2)", "1,234.57"},
                {"FormatPercent(0.256, 1)", "25.6%"},
                {"TypeName(\"a\") & TypeName(1) & TypeName(1.5) & TypeName(Array())", "StringIntegerDoubleVariant()"},
                {"Int(-2.5) & Fix(-2.5) & Abs(-3) & Sgn(-3) & Round(2.567, 2)", "-3-23-12.57"},
            });
}

// A date without a time prints as the date alone. DateDiff with "yyyy" counts the year ends
// crossed, so 2001-12-31 to 2003-01-01 is 2 although little more than a year passed; with "d",
// January's 31 and February's 28 days make 59. Weekday counts from Sunday as 1, so a Friday is 6.
// The last row reads the real clock and needs it set to 2024 or later.
TEST(VbScriptTranslatorTest, DateFunctions)
{
    VbScriptHarness vb;
    // The harness's settings are Korean, as the reader's are in most books.
    ExpectValues(vb, {
                         {"DateSerial(2003, 1, 31)", "2003-01-31"},
                         {"#2003-01-31#", "2003-01-31"},
                         {"#1/31/2003 2:05:10 PM#", "2003-01-31 오후 2:05:10"},
                         {"Year(#2003-01-31#) & \"/\" & Month(#2003-01-31#) & \"/\" & Day(#2003-01-31#)", "2003/1/31"},
                         {"DateAdd(\"m\", 1, #2003-01-15#)", "2003-02-15"},
                         {"DateAdd(\"d\", 1, #2003-12-31#)", "2004-01-01"},
                         {"DateDiff(\"d\", #2003-01-01#, #2003-03-01#)", "59"},
                         {"DateDiff(\"yyyy\", #2001-12-31#, #2003-01-01#)", "2"},
                         {"#2003-01-31# + 1", "2003-02-01"},
                         {"#2003-02-01# - #2003-01-01#", "31"},
                         {"Weekday(#2003-01-31#)", "6"},
                         {"WeekdayName(1) & MonthName(3)", "일요일3월"},
                         {"Hour(TimeSerial(14, 5, 0)) & \":\" & Minute(TimeSerial(14, 5, 0))", "14:5"},
                         {"FormatDateTime(#2003-01-31 14:05#, vbShortTime)", "14:05"},
                         {"IsDate(\"2003-01-31\") & IsDate(\"soon\")", "TrueFalse"},
                         {"#2003-01-31# < #2003-02-01#", "True"},
                         {"Year(Now) >= 2024 And Year(Date) = Year(Now)", "True"},
                     });
}

TEST(VbScriptTranslatorTest, MessageBoxesAndInputAnswerThroughTheHost)
{
    VbScriptHarness vb;
    // With no title given, the host gets null for it and logs the buttons alone.
    EXPECT_EQ(vb.Run("MsgBox \"Saved\""), "MsgBox Saved [0]");
    // The buttons add up, 4 for vbYesNo and 32 for vbQuestion, which makes 36. The answer 7 is
    // vbNo, so the Else branch runs.
    EXPECT_EQ(
        vb.Run("If MsgBox(\"Again?\", vbYesNo + vbQuestion, \"Quiz\") = vbYes Then Report \"yes\" Else Report \"no\"",
               "[7]"),
        "MsgBox Again? [36 Quiz]|no");
    // As an argument, r = vbOK is a comparison and not an assignment; the answer 1 is vbOK.
    EXPECT_EQ(vb.Run("r = MsgBox(\"Go?\", vbOKCancel)\nReport r = vbOK", "[1]"), "MsgBox Go? [1]|true");
    // The host logs the prompt and the default value but not the title, so "Form" does not appear.
    EXPECT_EQ(vb.Run("n = InputBox(\"Name?\", \"Form\", \"kim\")\nReport \"[\" & n & \"]\"", "['lee']"),
              "InputBox Name? [kim]|[lee]");
    // A cancelled InputBox gives an empty text.
    EXPECT_EQ(vb.Run("n = InputBox(\"Name?\")\nReport Len(n)", "[null]"), "InputBox Name? []|0");
}

TEST(VbScriptTranslatorTest, ErrorsResumeOrReachTheCaller)
{
    // Resume Next holds only for the block that sets it: the blocks below that expect "threw: "
    // run on this same harness after others have turned it on.
    VbScriptHarness vb;
    // The failed division sets Err and the next statement runs. Err keeps its number until Clear
    // sets it back to 0.
    EXPECT_EQ(
        vb.Run("On Error Resume Next\nx = 1 / 0\nReport Err.Number, Err.Description\nErr.Clear\nReport Err.Number"),
        "11,Division by zero|0");
    // Only a number other than 0 is asked for, so the test does not depend on which error a
    // refused object gives.
    EXPECT_EQ(
        vb.Run("On Error Resume Next\nCreateObject(\"WScript.Shell\")\nReport Err.Number <> 0\nReport \"went on\""),
        "true|went on");
    // Fails has no On Error of its own, so the raised error leaves it and is taken by the caller's
    // Resume Next. Err by itself in the If stands for its number.
    EXPECT_EQ(vb.Run("Sub Fails()\nErr.Raise 1000, \"book\", \"bad answer\"\nEnd Sub\n"
                     "On Error Resume Next\nFails\nIf Err Then Report Err.Number & \" \" & Err.Description"),
              "1000 bad answer");
    // Without it, the fault ends the block, as it did in IE.
    EXPECT_EQ(vb.Run("Report 1\nx = CInt(\"abc\")\nReport 2"), "threw: Type mismatch: '\"abc\"'");
    // GoTo 0 switches Resume Next off again, so the division ends the block before Report 2.
    EXPECT_EQ(vb.Run("On Error Resume Next\nOn Error GoTo 0\nx = 1 / 0\nReport 2"), "threw: Division by zero");
    // A JavaScript fault reaches Err with VBScript's number.
    vb.Engine().Run("window.jsFails = function () { return null.member; };");
    EXPECT_EQ(vb.Run("On Error Resume Next\njsFails\nReport Err.Number"), "424");
}

TEST(VbScriptTranslatorTest, ATimersTextIsVbScript)
{
    VbScriptHarness vb;
    // The fake keeps each function and delay without running anything, so the test decides when
    // the timers fire.
    vb.Engine().Run("var timers = []; window.setTimeout = function (run, delay) { timers.push([run, delay]); };");
    // Both ways of naming setTimeout have to reach the fake. The log stays empty because the texts
    // are only handed over here.
    EXPECT_EQ(
        vb.Run("Sub Tick\nReport \"tick\"\nEnd Sub\nwindow.setTimeout \"Tick\", 500\nsetTimeout \"Report 2\", 10"), "");
    // The page received a function in place of the text "Tick". Running the two gives "tick" from
    // the Sub and 2 from a whole statement with its own argument.
    EXPECT_EQ(vb.Engine().Evaluate("timers.forEach(function (timer) { timer[0](); }); "
                                   "[typeof timers[0][0], timers[0][1], timers[1][1], log.join('|')].join()"),
              "function,500,10,tick|2");
}

TEST(VbScriptTranslatorTest, WithAndMembersRegardlessOfCase)
{
    VbScriptHarness vb;
    vb.Engine().Run(
        "window.form = { name: { value: 'kim' }, submitted: 0, submit: function () { this.submitted++; } };");
    // Submit is called with and without parentheses, which makes `submitted` 2. Inside With, a
    // leading dot refers to form, so "lee" becomes "lee!" on the object itself, as the last Report
    // confirms.
    EXPECT_EQ(
        vb.Run("Report Form.Name.VALUE\nForm.Name.Value = \"lee\"\nForm.Submit\nForm.SUBMIT()\n"
               "With form\n.name.value = .name.value & \"!\"\nReport .Submitted\nEnd With\nReport form.name.value"),
        "kim|2|lee!");
    // JavaScript would give undefined for a missing member; here the read fails and the message
    // has the name as the script spelled it.
    EXPECT_EQ(vb.Run("Report form.nothingHere"),
              "threw: Object doesn't support this property or method: 'nothingHere'");
    EXPECT_EQ(vb.Run("Set o = Nothing\nReport o.value"), "threw: Object required: 'value'");
}

TEST(VbScriptTranslatorTest, WhatItCannotRunIsRefusedWithItsLine)
{
    VbScriptHarness vb;
    const CCase cases[] = {
        {"Class Quiz\nEnd Class", "threw: VBScript line 1: Classes are not supported"},
        {"Report 1\nSet r = New RegExp", "threw: VBScript line 2: New is not supported"},
        {"Report 1\n\nExecute \"x = 1\"", "threw: VBScript line 3: Execute is not supported"},
        {"On Error GoTo Handler", "threw: VBScript line 1: On Error GoTo a label is not supported"},
        {"If x Then\nReport 1", "threw: VBScript line 2: Expected 'end if'"},
        {"x = (1 + ", "threw: VBScript line 1: Expected expression"},
        {"Report \"open", "threw: VBScript line 1: Unterminated string constant"},
        {"Exit For", "threw: VBScript line 1: Invalid 'Exit for'"},
    };
    // Nothing of a refused block runs.
    ExpectLogs(vb, std::begin(cases), std::end(cases));
}

} // namespace
