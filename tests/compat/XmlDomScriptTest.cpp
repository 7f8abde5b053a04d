/*
 * Checks the script helpers behind an XML document object: translating patterns to XPath, reading
 * parser messages and namespace declarations, walking node lists and finding XML islands in a
 * page's source. The helpers are called directly with strings or arrays, so no document is parsed
 * by the tests themselves. Objects that hold several results are joined or serialised into one
 * string for the comparison.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

// A text as a JavaScript expression can carry it whatever its quotes.
std::string Escape(const std::string& text)
{
    static const char HEX[] = "0123456789ABCDEF";
    std::string escaped;
    // The bytes must be unsigned: shifted as a signed char, a byte above 0x7F would give a
    // negative index into HEX.
    for (const unsigned char c : text) {
        // Each byte is written as a percent escape, a single quote (0x27) as %27, and
        // decodeURIComponent turns them back.
        escaped += '%';
        escaped += HEX[c >> 4];
        escaped += HEX[c & 15];
    }
    return escaped;
}

class XmlDomScriptTest : public testing::Test {
protected:
    XmlDomScriptTest() : m_engine({"activex.js", "xmldom.js"}) {}
    CompatScriptEngine m_engine;
};

TEST_F(XmlDomScriptTest, XslPatternsBecomeXPath)
{
    // Indexes count from 0 in a pattern and from 1 in XPath, so [0] becomes [1]. A number in a
    // comparison is no index and stays. An operator is put in with spaces of its own, which
    // explains the double ones expected. Quoted text is left alone, as are longer names that
    // merely end in "end()".
    const struct {
        const char* pattern;
        const char* xpath;
    } cases[] = {
        {"quiz/item", "quiz/item"},
        {"quiz/item[0]", "quiz/item[1]"},
        {"x[0]/y[ 2 ]", "x[1]/y[3]"},
        {"(x/y)[0]", "(x/y)[1]"},
        {"author[first-name][2]", "author[first-name][3]"},
        {"item[end()]", "item[position()=last()]"},
        {"item[index() $gt$ 1]", "item[(position()-1)  >  1]"},
        {"item[@id $eq$ '3' $and$ @x $ne$ 'a']", "item[@id  =  '3'  and  @x  !=  'a']"},
        {"item[@label = 'x[0] end()']", "item[@label = 'x[0] end()']"},
        {"item[@label = \"it's [1]\"]", "item[@label = \"it's [1]\"]"},
        {"item[@id = 3]", "item[@id = 3]"},
        {"my-end()", "my-end()"},
        {"backend()", "backend()"},
    };
    for (const auto& c : cases) {
        // The patterns contain both kinds of quotes, so none could enclose them all; the escaped
        // form needs none of its own.
        m_engine.Run(std::string("var pattern = ") + "decodeURIComponent('" + Escape(c.pattern) + "');");
        EXPECT_EQ(m_engine.Evaluate("compat.xslPatternToXPath(pattern)"), c.xpath) << c.pattern;
    }
}

TEST_F(XmlDomScriptTest, ParseErrorsFromTheParsersMessage)
{
    EXPECT_EQ(m_engine.Evaluate("var e = compat.parseErrorOf('This page contains the following errors:"
                                "error on line 3 at column 7: Opening and ending tag mismatch: b line 0 and a\\n"
                                "Below is a rendering of the page up to the first error.', 'quire-book:///b/q.xml');"
                                "[e.errorCode, e.reason, e.line, e.linepos, e.url].join('|')"),
              "-1072896659|Opening and ending tag mismatch: b line 0 and a|3|7|quire-book:///b/q.xml");
    EXPECT_EQ(m_engine.Evaluate("var e = compat.parseErrorOf('The document is empty.');"
                                "[e.errorCode !== 0, e.reason, e.line].join('|')"),
              "true|The document is empty.|0");
}

TEST_F(XmlDomScriptTest, SelectionNamespacesGivePrefixes)
{
    // Either quote may enclose a namespace. The declaration without a prefix is left out.
    EXPECT_EQ(m_engine.Evaluate("JSON.stringify(compat.parseSelectionNamespaces("
                                "\"xmlns:a='urn:a' xmlns:q=\\\"http://x/q\\\" xmlns='urn:default'\"))"),
              R"({"a":"urn:a","q":"http://x/q"})");
}

TEST_F(XmlDomScriptTest, NodeListsIndexAndWalk)
{
    // The entries are evaluated from left to right, so the walk advances as they are read. Asking
    // item(5) does not move it, the third nextNode runs off the end, and reset starts again at
    // "a". Join shows a missing node as a blank. Only the indexes are enumerable.
    EXPECT_EQ(
        m_engine.Evaluate("var list = compat.nodeList(['a', 'b']);"
                          "[list.length, list[1], list.item(0), list.item(5), list.nextNode(), list.nextNode(),"
                          " list.nextNode(), (list.reset(), list.nextNode()), Object.keys(list).join('+')].join()"),
        "2,b,a,,a,b,,a,0+1");
}

TEST_F(XmlDomScriptTest, IslandsAreFoundInThePagesSource)
{
    // The markup written by the script must not count as an island, nor must the xmlish element.
    m_engine.Run("var islands = compat.islandSources("
                 "'<html><head><script>document.write(\"<xml id=written><A/></xml>\")</script></head><body>'"
                 "+ '<XML ID=\"Quiz\"><Quiz><Item No=\"1\">Seoul</Item></Quiz></XML>'"
                 "+ '<xml id=\\'data\\' src=\"data.xml\"></xml>'"
                 "+ '<xml><![CDATA[<b>]]></xml><xmlish>no</xmlish></body></html>');");
    // Ids are filed in lower case, so "Quiz" is found as quiz.
    EXPECT_EQ(m_engine.Evaluate("Object.keys(islands.byId).join()"), "quiz,data");
    EXPECT_EQ(m_engine.Evaluate("islands.byId.quiz"), "<Quiz><Item No=\"1\">Seoul</Item></Quiz>");
    EXPECT_EQ(m_engine.Evaluate("islands.byId.data"), "");
    // The third island has no id and can be reached only by its place; its CDATA section is kept
    // unparsed.
    EXPECT_EQ(m_engine.Evaluate("islands.inOrder.length + ' ' + islands.inOrder[2]"), "3 <![CDATA[<b>]]>");
}

} // namespace
