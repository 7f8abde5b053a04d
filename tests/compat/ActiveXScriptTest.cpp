/*
 * Runs the compatibility scripts in a script engine and checks how they stand in for ActiveX
 * controls. The tests evaluate JavaScript that calls the compat object and compare the result as
 * text. They fix which program ids get a control, what error an unavailable one raises, what the
 * Flash control answers to detection code, and how flags are read.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

class ActiveXScriptTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture, and with it a new engine, for each test.
    ActiveXScriptTest() : m_engine({"activex.js", "xmldom.js", "flash.js"}) {}
    CompatScriptEngine m_engine;
};

TEST_F(ActiveXScriptTest, ProgIdsGiveTheirControls)
{
    const struct {
        const char* progId;
        const char* kind;
    } cases[] = {
        {"Microsoft.XMLHTTP", "xmlhttp"},
        {"MSXML2.XMLHTTP", "xmlhttp"},
        {"Msxml2.XMLHTTP.3.0", "xmlhttp"},
        {"MSXML2.XMLHTTP.6.0", "xmlhttp"},
        {"microsoft.xmlhttp", "xmlhttp"},
        {"Microsoft.XMLDOM", "xmldom"},
        {"MSXML2.DOMDocument", "xmldom"},
        {"Msxml2.DOMDocument.3.0", "xmldom"},
        {"MSXML2.DOMDocument.6.0", "xmldom"},
        {"MSXML2.FreeThreadedDOMDocument", "xmldom"},
        {"MSXML.DOMDocument", "xmldom"},
        {" Microsoft.XMLDOM ", "xmldom"},
        {"ShockwaveFlash.ShockwaveFlash", "flash"},
        {"ShockwaveFlash.ShockwaveFlash.7", "flash"},
        {"shockwaveflash.shockwaveflash.10", "flash"},
        // Controls that start programs, read the disk or reach the network
        // stay unavailable, as do those the layer does not stand in for.
        {"MSXML2.ServerXMLHTTP", "null"},
        {"WinHttp.WinHttpRequest.5.1", "null"},
        {"WScript.Shell", "null"},
        {"Scripting.FileSystemObject", "null"},
        {"Shell.Application", "null"},
        {"ADODB.Stream", "null"},
        {"AcroPDF.PDF", "null"},
        {"Microsoft.XMLHTTP.Extra", "null"},
        {"XMLHTTP", "null"},
        {"", "null"},
    };
    // String() turns a null result into the text "null". The id is pasted between single quotes,
    // so a row must not contain an apostrophe or a backslash.
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(std::string("String(compat.controlKind('") + c.progId + "'))"), c.kind) << c.progId;
}

TEST_F(ActiveXScriptTest, AControlThatIsNotThereThrowsAsInIe)
{
    // The result is the value of the try statement: without an exception it would be "created" and
    // the comparison would fail.
    EXPECT_EQ(m_engine.Evaluate("try { compat.createControl('WScript.Shell'); 'created' }"
                                "catch (e) { [e instanceof Error, e.number, e.description, e.message].join('|') }"),
              "true|-2146827859|Automation server can't create object|Automation server can't create object");
}

// The second evaluation uses the variable flash left by the first, so their order matters. In the
// first result, the empty part between the bars is the answer for the unknown variable "other",
// and 2097152 is 32 times 65536, the major version of "$version" in the upper 16 bits.
TEST_F(ActiveXScriptTest, TheFlashControlAnswersDetection)
{
    EXPECT_EQ(m_engine.Evaluate(
                  "var flash = compat.createControl('ShockwaveFlash.ShockwaveFlash.7');"
                  "[flash.GetVariable('$version'), flash.GetVariable('other'), flash.FlashVersion()].join('|')"),
              "WIN 32,0,0,0||2097152");
    // SWFObject's reading of the version.
    EXPECT_EQ(m_engine.Evaluate("flash.GetVariable('$version').split(' ')[1].split(',').slice(0, 3).join('.')"),
              "32.0.0");
}

// Undefined and null give the caller's default, whereas an empty string counts as false.
TEST_F(ActiveXScriptTest, FlagsReadAsComReadThem)
{
    const struct {
        const char* value;
        const char* flag;
    } cases[] = {
        {"undefined", "default"}, {"null", "default"}, {"true", "true"},     {"false", "false"},
        {"0", "false"},           {"1", "true"},       {"'false'", "false"}, {"'False'", "false"},
        {"'0'", "false"},         {"'true'", "true"},  {"''", "false"},
    };
    // Values are pasted in as JavaScript source, so 0 is a number and '0' a string; both must read
    // as false.
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(std::string("String(compat.comBoolean(") + c.value + ", 'default'))"), c.flag)
            << c.value;
}

} // namespace
