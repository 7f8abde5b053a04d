/*
 * Loads parts.js over a fake page and checks what makes each entry of compat.parts run: a direct
 * request, an element inserted, the end of parsing, or the read of a member. The fake parts are
 * source strings that push their name to `loaded` when installed, so joining that array gives the
 * parts that came in, in order. Tests drive the page with insert(), which adds to `body` and runs
 * the observer callbacks at once, and finishParsing(), which calls the DOMContentLoaded listeners.
 * A part stays in once loaded, so a test that needs a second starting state builds another engine.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

// A page being parsed: elements put in its body show in its live lists, the
// observer runs when the test says a batch of insertions ends, and parts are
// sources that note their installation.
const char FAKE_PAGE[] = R"JS(
var body = [], loaded = [], observers = [], parsedListeners = [];
function type(name, base) {
  var made = function () {};
  made.prototype = Object.create(base ? base.prototype : Object.prototype);
  window[name] = made;
  return made;
}
var EventTarget = type('EventTarget');
var Node = type('Node', EventTarget);
var Element = type('Element', Node);
var HTMLElement = type('HTMLElement', Element);
var HTMLUnknownElement = type('HTMLUnknownElement', HTMLElement);
var Document = type('Document', Node);
type('MouseEvent');
var XMLHttpRequest = type('XMLHttpRequest');
Object.defineProperty(XMLHttpRequest.prototype, 'responseXML', {get: function () { return 'engine'; }, configurable: true});
function element(nodeName, attributes) {
  var made = Object.create(Node.prototype);
  made.nodeName = nodeName;
  made.localName = nodeName.toLowerCase();
  made.attributes = attributes || {};
  made.hasAttribute = function (name) { return name in this.attributes; };
  made.getAttribute = function (name) { return name in this.attributes ? this.attributes[name] : null; };
  made.querySelector = function () { return null; };
  return made;
}
function liveList(tag) {
  return new Proxy({}, {get: function (target, key) {
    var now = body.filter(function (e) { return e.localName === tag; });
    return key === 'length' ? now.length : now[key];
  }});
}
window.document = {
  nodeName: '#document',
  readyState: 'loading',
  getElementsByTagName: liveList,
  querySelector: function () {
    return body.some(function (e) { return /^(EMBED|OBJECT)$/.test(e.nodeName); }) ? {} : null;
  },
  // The sheets' owners: the <style> blocks inserted.
  querySelectorAll: function (selector) {
    return /^style,/.test(selector) ? body.filter(function (e) { return e.localName === 'style'; }) : [];
  },
  addEventListener: function (type, listener) { if (type === 'DOMContentLoaded') parsedListeners.push(listener); },
};
window.MutationObserver = function (callback) { observers.push(callback); };
window.MutationObserver.prototype.observe = function () {};
function batch() { observers.forEach(function (callback) { callback([]); }); }
function insert(made) { body.push(made); batch(); return made; }
function finishParsing() { document.readyState = 'interactive'; parsedListeners.forEach(function (l) { l(); }); }
['xml', 'media', 'player', 'textRange'].forEach(function (name) {
  compat.parts[name] = "compat.onInstall('" + name + "', function () { loaded.push('" + name + "'); });";
});
compat.parts.textRange = "compat.onInstall('textRange', function () { loaded.push('textRange');" +
  " compat.defineAccessor(compat.membersOf(window.HTMLElement), 'createTextRange', function () {" +
  "   return function () { return 'range'; }; }); });";
compat.parts.xml = "compat.onInstall('xml', function () { loaded.push('xml');" +
  " compat.asIsland = function (element) { element.island = true; };" +
  " var engine = Object.getOwnPropertyDescriptor(XMLHttpRequest.prototype, 'responseXML').get;" +
  " compat.defineAccessor(XMLHttpRequest.prototype, 'responseXML', function () {" +
  "   return 'msxml over ' + engine.call(this); }); });";
)JS";

class PartsScriptTest : public testing::Test {
protected:
    PartsScriptTest() : m_engine({"parts.js"})
    {
        // FAKE_PAGE writes its sources into compat.parts, so parts.js must be loaded by then, as
        // the constructor above sees to.
        m_engine.Run(FAKE_PAGE);
        // The fake document, MutationObserver and interface objects are in place before the
        // install. insert() reaches parts.js only through callbacks which that MutationObserver
        // has collected.
        m_engine.Install("parts");
    }
    CompatScriptEngine m_engine;
};

TEST_F(PartsScriptTest, APartIsCompiledOnceAndAnUnknownOneIsNot)
{
    // True means that the part is in, not that this call loaded it, so the repeated request
    // answers true as well. A name with no source gives false and does not throw.
    EXPECT_EQ(m_engine.Evaluate("[compat.needPart('media'), compat.needPart('media'), compat.needPart('none')].join()"),
              "true,true,false");
    // A second run of the source would show here as "media,media".
    EXPECT_EQ(m_engine.Evaluate("loaded.join()"), "media");
}

// None of these rows calls finishParsing(), so readyState stays 'loading' and a part listed here
// came in during parsing.
TEST_F(PartsScriptTest, ElementsBringTheirPartsInAsTheyAreParsed)
{
    // An OBJECT is told by its classid and an EMBED by its src: 'intro.mp3' brings media in, while
    // 'intro.SWF?x=1', in capitals and with a query, brings nothing yet. An IMG counts for its
    // dynsrc and not for its src.
    const struct {
        const char* insert;
        const char* loaded; // parts in once the batch has ended, before parsing ends
    } cases[] = {
        {"element('DIV')", ""},
        {"element('XML')", "xml"},
        {"element('OBJECT', {classid: 'clsid:6BF52A52-394A-11D3-B153-00C04F79FAA6'})", "media"},
        {"element('OBJECT', {classid: 'CLSID:D27CDB6E-AE6D-11cf-96B8-444553540000'})", ""},
        {"element('EMBED', {src: 'intro.mp3'})", "media"},
        {"element('EMBED', {src: 'intro.SWF?x=1'})", ""},
        {"element('BGSOUND', {src: 'a.wav'})", "media"},
        {"element('IMG', {src: 'a.gif'})", ""},
        {"element('IMG', {dynsrc: 'a.avi'})", "media"},
    };
    for (const auto& c : cases) {
        // Each row has an engine of its own, because `body` and `loaded` keep what earlier rows
        // put in them.
        CompatScriptEngine engine({"parts.js"});
        engine.Run(FAKE_PAGE);
        engine.Install("parts");
        EXPECT_EQ(engine.Evaluate(std::string("insert(") + c.insert + "); loaded.join()"), c.loaded) << c.insert;
    }
}

TEST_F(PartsScriptTest, ThePlayerComesWithTheFirstMovieOnceThePageIsParsed)
{
    // A movie in the markup waits for the end of parsing; the player then
    // comes once, whatever movies follow.
    EXPECT_EQ(m_engine.Evaluate("insert(element('EMBED', {src: 'a.swf'})); loaded.join()"), "");
    // Two movies are in the page by now, the EMBED that was waiting and an OBJECT named by its
    // data, and still the player is listed once.
    EXPECT_EQ(m_engine.Evaluate("finishParsing(); insert(element('OBJECT', {data: 'b.swf'})); loaded.join()"),
              "player");

    // m_engine already has its player, so a page whose parsing ends without a movie needs a new
    // engine.
    CompatScriptEngine later({"parts.js"});
    later.Run(FAKE_PAGE);
    later.Install("parts");
    // The end of parsing alone does not bring the player, and neither does an element that is no
    // movie.
    EXPECT_EQ(later.Evaluate("finishParsing(); insert(element('DIV')); loaded.join()"), "");
    // With parsing over there is nothing left to wait for: the batch that holds the movie brings
    // the player in.
    EXPECT_EQ(later.Evaluate("insert(element('EMBED', {src: 'a.swf'})); loaded.join()"), "player");
}

// The second step empties `body` and adds a new XML element before one batch. The live list has
// length 1 before and after, so a check that compared lengths alone would miss the new element.
TEST_F(PartsScriptTest, XmlIslandsAreHiddenAndMadeIslandsAsTheyAreInserted)
{
    // The fake page itself never sets `hidden`, and `island` is set by the asIsland of the fake
    // xml part. The pair shows that the element was hidden and then handed to the part it had
    // brought in.
    EXPECT_EQ(m_engine.Evaluate("var island = insert(element('XML')); [island.hidden, island.island].join()"),
              "true,true");
    // An element replaced by another in one batch is still looked at.
    EXPECT_EQ(m_engine.Evaluate("body.length = 0; body.push(element('XML')); batch(); body[0].hidden"), "true");
}

TEST_F(PartsScriptTest, APartsMembersBringItInAndAreAbsentWithoutIt)
{
    // The part finds the engine's own member under its stand-in.
    EXPECT_EQ(m_engine.Evaluate("loaded.join()"), "");
    // The fake part fetches the getter it finds on the prototype and calls it. "msxml over engine"
    // therefore needs the engine's getter to be back there before the part installs, and the read
    // that triggered the load to be answered by the part's new getter.
    EXPECT_EQ(m_engine.Evaluate("new XMLHttpRequest().responseXML"), "msxml over engine");
    EXPECT_EQ(m_engine.Evaluate("loaded.join()"), "xml");

    // The source is deleted before Install, so this page never has an xml part and the read must
    // fall through to the engine's getter.
    CompatScriptEngine without({"parts.js"});
    without.Run(FAKE_PAGE);
    without.Run("delete compat.parts.xml;");
    without.Install("parts");
    EXPECT_EQ(without.Evaluate("new XMLHttpRequest().responseXML"), "engine");
}

// element() builds on Node.prototype, so a member added there would be seen on this DIV. The
// expected text ends in a comma because `loaded` is still empty: the lookups brought no part in
// either.
TEST_F(PartsScriptTest, NodesGetNoMembersOfTheXmlPart)
{
    // IE gave selectNodes, .xml and .text to the nodes of XML documents
    // alone: an HTML element is looked up as the engine has it.
    EXPECT_EQ(m_engine.Evaluate("var node = element('DIV');"
                                "[typeof node.selectNodes, 'xml' in node, 'text' in node, loaded.join()].join()"),
              "undefined,false,false,");
}

TEST_F(PartsScriptTest, TextRangesComeWithTheBodyOrAFieldAndNotWithOtherElements)
{
    // html() builds on HTMLElement.prototype, where the fake part defines createTextRange;
    // element() reaches only Node.prototype. The DIV and the P must be read first, since the fake
    // part's getter answers for any element once it is in.
    EXPECT_EQ(m_engine.Evaluate(
                  "function html(nodeName) { var made = Object.create(HTMLElement.prototype);"
                  "  made.nodeName = nodeName; return made; }"
                  "document.body = html('BODY');"
                  "[typeof html('DIV').createTextRange, typeof html('P').createTextRange, loaded.join()].join()"),
              "undefined,undefined,");
    // A page's own member of that name stays its own.
    EXPECT_EQ(m_engine.Evaluate("var own = html('DIV'); own.createTextRange = 5; [own.createTextRange, loaded.join()]"),
              "5,");
    // The field is what loads the part, and the same read already gives the part's function, which
    // is called at once.
    EXPECT_EQ(m_engine.Evaluate("html('INPUT').createTextRange()"), "range");
    // The body is served by the part that the field brought in, so the name is listed once.
    EXPECT_EQ(m_engine.Evaluate("[document.body.createTextRange(), loaded.join()].join()"), "range,textRange");
}

TEST_F(PartsScriptTest, SheetsWithIeFiltersOrExpressionsBringTheirPartsInOnceParsed)
{
    // The property name alone is not enough: alpha(), gray and progid: are IE's filters, while
    // blur(2px) is left to the engine. Likewise expression has to be used as a value, so the word
    // in a CSS comment brings nothing in. Capitals make no difference, as FILTER shows.
    const struct {
        const char* sheet;
        const char* loaded;
    } cases[] = {
        {"p { filter: alpha(opacity=50) }", "filters"},
        {"p { FILTER: progid:DXImageTransform.Microsoft.BasicImage(rotation=1) }", "filters"},
        {"p { -ms-filter: \"progid:DXImageTransform.Microsoft.Alpha(Opacity=80)\" }", "filters"},
        {"img { filter: gray }", "filters"},
        {"p { filter: blur(2px) }", ""},
        {"p { width: expression(document.body.clientWidth / 2) }", "expressions"},
        {"p { color: red } /* expression */", ""},
    };
    for (const auto& c : cases) {
        CompatScriptEngine engine({"parts.js"});
        engine.Run(FAKE_PAGE);
        // FAKE_PAGE has no sources for these two parts, so they are added before the install.
        engine.Run(
            "['filters', 'expressions'].forEach(function (name) {"
            "  compat.parts[name] = \"compat.onInstall('\" + name + \"', function () { loaded.push('\" + name + \"'); });\";"
            "});");
        engine.Install("parts");
        // The result is what was loaded before the end of parsing, a slash, and what was loaded
        // after it: "/filters" means nothing early and filters then. The sheet goes into a
        // JavaScript string in single quotes, so a row may hold double quotes but no single ones.
        EXPECT_EQ(engine.Evaluate(
                      std::string("var style = element('STYLE'); style.textContent = '") + c.sheet
                      + "'; insert(style); var before = loaded.join(); finishParsing(); before + '/' + loaded.join()"),
                  std::string("/") + c.loaded)
            << c.sheet;
    }
}

TEST_F(PartsScriptTest, TheSelectionBringsTheTextRangesIn)
{
    // This replaces the textRange source after the fixture has installed parts.js, which works
    // because the source is not taken until the part is needed. The new source defines `selection`
    // on Document in place of createTextRange on elements.
    m_engine.Run("compat.parts.textRange = \"compat.onInstall('textRange', function () { loaded.push('textRange');"
                 " compat.defineAccessor(compat.membersOf(window.Document), 'selection', function () {"
                 "   return 'the selection'; }); });\";");
    // The fake window.document is a plain object, so the read is made on an object that does
    // inherit from Document.prototype.
    EXPECT_EQ(m_engine.Evaluate("[Object.create(Document.prototype).selection, loaded.join()].join()"),
              "the selection,textRange");
}

} // namespace
