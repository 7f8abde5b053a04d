/*
 * Exercises the event functions of the layer without a browser: attaching, detaching and firing
 * handlers, copying events, measuring points and numbering mouse buttons. The fixture loads
 * events.js and then a tiny event system whose targets keep their listeners by type and pass a
 * bubbling event up through parentNode. Handlers made by the noting function append to a shared
 * list called calls, which grows until a script empties it. Globals of one Evaluate call remain
 * for the next, and several tests depend on that order.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

// Event targets and events as small as the layer's functions need: targets
// bubble to their `parentNode`, and the last dispatch's calls are noted.
const char FAKE_EVENTS[] = R"JS(
var calls = [];
function Target(name, parent) { this.name = name; this.parentNode = parent || null; this.listeners = {}; }
Target.prototype.addEventListener = function (type, listener) {
  (this.listeners[type] = this.listeners[type] || []).push(listener);
};
Target.prototype.removeEventListener = function (type, listener) {
  this.listeners[type] = (this.listeners[type] || []).filter(function (l) { return l !== listener; });
};
Target.prototype.dispatchEvent = function (event) {
  event.target = this;
  for (var node = this; node; node = event.bubbles ? node.parentNode : null)
    (node.listeners[event.type] || []).slice().forEach(function (l) { l(event); });
  return !event.defaultPrevented;
};
function Event(type, init) {
  this.type = type; this.bubbles = !!init.bubbles; this.cancelable = !!init.cancelable; this.defaultPrevented = false;
}
Event.prototype.preventDefault = function () { if (this.cancelable) this.defaultPrevented = true; };
var parent = new Target('parent'), child = new Target('child', parent);
function noting(name) { return function (event) { calls.push(name + ':' + event.type + ':' + (this === window)); }; }
)JS";

// Each test gets a new engine, and with it fresh parent and child targets, no listeners and an
// empty list of calls.
class EventsScriptTest : public testing::Test {
protected:
    EventsScriptTest() : m_engine({"events.js"}) { m_engine.Run(FAKE_EVENTS); }
    std::string Evaluate(const std::string& script) { return m_engine.Evaluate(script); }

    CompatScriptEngine m_engine;
};

TEST_F(EventsScriptTest, OnNamesGiveEventTypes)
{
    // The name is put into lower case and its "on" is cut off. There must be a plain word after
    // the prefix, so "on" alone, a name with a space and a name with something before the prefix
    // give null.
    const struct {
        const char* name;
        const char* type;
    } cases[] = {
        {"onclick", "click"},
        {"ONCLICK", "click"},
        {"onMouseOver", "mouseover"},
        {"onreadystatechange", "readystatechange"},
        {"click", "null"},
        {"on", "null"},
        {"", "null"},
        {"on click", "null"},
        {"xonclick", "null"},
    };
    // String turns a null result into the word "null", so that a refused name can be compared as
    // text.
    for (const auto& c : cases)
        EXPECT_EQ(Evaluate(std::string("String(compat.eventType('") + c.name + "'))"), c.type) << c.name;
}

TEST_F(EventsScriptTest, AHandlerAttachedTwiceRunsOnceOnTheWindowWithTheEvent)
{
    // The second attach also reports true, although the handler is already there; callers cannot
    // tell a repeat from the return value.
    EXPECT_EQ(Evaluate("var seen = []; function handler(e) { seen.push(this === window, e.type); }"
                       "[compat.attachEvent(child, 'onclick', handler, window),"
                       " compat.attachEvent(child, 'onclick', handler, window)].join()"),
              "true,true");
    // The handler pushes two entries a run, so a second run would show as "true,click,true,click".
    EXPECT_EQ(Evaluate("child.dispatchEvent(new Event('click', {bubbles: true})); seen.join()"), "true,click");
}

TEST_F(EventsScriptTest, DetachRemovesOnlyThatHandler)
{
    // Detaching takes the handler's identity into account: first goes, second stays, and a
    // function that was never attached changes nothing and raises no error.
    EXPECT_EQ(Evaluate("var first = noting('first'), second = noting('second');"
                       "compat.attachEvent(child, 'onkeydown', first, window);"
                       "compat.attachEvent(child, 'onkeydown', second, window);"
                       "compat.detachEvent(child, 'onkeydown', first);"
                       "compat.detachEvent(child, 'onkeydown', function () {});"
                       "child.dispatchEvent(new Event('keydown', {})); calls.join()"),
              "second:keydown:true");
    // The variable second still stands from the script before. The list is emptied first, since it
    // holds the call noted there and would otherwise not count 0.
    EXPECT_EQ(Evaluate("compat.detachEvent(child, 'onkeydown', second); calls = [];"
                       "child.dispatchEvent(new Event('keydown', {})); calls.length"),
              "0");
}

TEST_F(EventsScriptTest, AttachedHandlersAreFoundByTheEventsNameInAnyLetterCase)
{
    // Both attaching and detaching fold the letter case, so second is removed under a spelling it
    // was not attached with and only first is left. A target without handlers and a name without
    // its "on" both give an empty list, not null, as the length is read directly.
    EXPECT_EQ(Evaluate("var first = noting('first'), second = noting('second');"
                       "compat.attachEvent(child, 'OnReadyStateChange', first, window);"
                       "compat.attachEvent(child, 'onreadystatechange', second, window);"
                       "compat.detachEvent(child, 'onReadyStateChange', second);"
                       "[compat.attachedHandlers(child, 'onreadystatechange').length,"
                       " compat.attachedHandlers(child, 'OnReadyStateChange')[0] === first,"
                       " compat.attachedHandlers(parent, 'OnReadyStateChange').length,"
                       " compat.attachedHandlers(child, 'ReadyStateChange').length].join()"),
              "1,true,0,0");
}

TEST_F(EventsScriptTest, AHandlerThatReturnsFalseCancelsTheEvent)
{
    // Only false itself cancels; the 0 returned for reset is falsy but lets the event through.
    // Both events must be cancelable, because the fake preventDefault does nothing otherwise and
    // dispatchEvent would return true for either.
    EXPECT_EQ(Evaluate("compat.attachEvent(child, 'onsubmit', function () { return false; }, window);"
                       "compat.attachEvent(child, 'onreset', function () { return 0; }, window);"
                       "[child.dispatchEvent(new Event('submit', {cancelable: true})),"
                       " child.dispatchEvent(new Event('reset', {cancelable: true}))].join()"),
              "false,true");
}

TEST_F(EventsScriptTest, OnlyOnNamesAndFunctionsAttach)
{
    // The last count shows that a refused attach leaves no trace: not even an empty list for the
    // type is made on the target. A string of code is refused just as a name without "on" is.
    EXPECT_EQ(Evaluate("[compat.attachEvent(child, 'click', noting('a'), window),"
                       " compat.attachEvent(child, 'onclick', 'alert(1)', window),"
                       " Object.keys(child.listeners).length].join()"),
              "false,false,0");
}

TEST_F(EventsScriptTest, FireEventBubblesAsIeDid)
{
    // The first three events climb to the parent, while focus, change, submit and load stop at the
    // target.
    const struct {
        const char* name;
        const char* reached;
    } cases[] = {
        {"onclick", "child:click:true,parent:click:true"},
        {"onkeydown", "child:keydown:true,parent:keydown:true"},
        {"onmouseover", "child:mouseover:true,parent:mouseover:true"},
        {"onfocus", "child:focus:true"},
        {"onchange", "child:change:true"},
        {"onsubmit", "child:submit:true"},
        {"onload", "child:load:true"},
    };
    for (const auto& c : cases) {
        // Drops the "on", since addEventListener takes the bare type where fireEvent takes the
        // full name.
        const std::string type = std::string(c.name).substr(2);
        // Listeners and calls are reset by hand because the cases share one engine. The handlers
        // go straight to addEventListener, which keeps attachEvent out of this test, and are bound
        // to the window so that each noted call ends in "true".
        EXPECT_EQ(Evaluate("calls = []; child.listeners = {}; parent.listeners = {};"
                           "child.addEventListener('"
                           + type
                           + "', noting('child').bind(window));"
                             "parent.addEventListener('"
                           + type
                           + "', noting('parent').bind(window));"
                             "compat.fireEvent(child, '"
                           + c.name + "', undefined, window); calls.join()"),
                  c.reached)
            << c.name;
    }
}

TEST_F(EventsScriptTest, FireEventCarriesTheModelAndTellsACancel)
{
    // Members set on the model must show up on the event that is dispatched, while its type comes
    // from the name passed to fireEvent: the model has none and the handler sees keypress.
    EXPECT_EQ(
        Evaluate("var model = compat.createEventObject(); model.keyCode = 13; model.shiftKey = true;"
                 "var got;"
                 "child.addEventListener('keypress', function (e) { got = [e.keyCode, e.shiftKey, e.type].join(); });"
                 "[compat.fireEvent(child, 'onkeypress', model, window), got].join('|')"),
        "true|13,true,keypress");
    // The handler that cancels sits on the parent, so a false result needs the click both to
    // bubble and to be cancelable. A null model is accepted.
    EXPECT_EQ(Evaluate("parent.addEventListener('click', function (e) { e.preventDefault(); });"
                       "compat.fireEvent(child, 'onclick', null, window)"),
              "false");
    // A name without its "on" throws instead of returning false as attachEvent does, and the error
    // carries number and description, the members that scripts of the time read.
    EXPECT_EQ(Evaluate("try { compat.fireEvent(child, 'click', null, window); 'fired' }"
                       "catch (e) { [e.number, e.description].join() }"),
              "-2147024809,Invalid argument.");
}

TEST_F(EventsScriptTest, CreateEventObjectCopiesAnEvent)
{
    // The type and target of the source are left out of the copy, and the other members are kept.
    // An event fired from the copy therefore takes both from its own dispatch.
    EXPECT_EQ(Evaluate("var copy = compat.createEventObject({keyCode: 65, clientX: 7, type: 'keyup', target: child});"
                       "JSON.stringify(copy)"),
              R"({"keyCode":65,"clientX":7})");
}

TEST_F(EventsScriptTest, XAndYAreMeasuredFromTheNearestRelativeElement)
{
    // The fake nodes carry their position and box edge, which ieEventPoint reads through the two
    // functions passed to it instead of asking for computed styles. The mouse stands at 130, 90 in
    // each case.
    m_engine.Run("function node(position, left, top, parent) {"
                 "  return {nodeType: 1, position: position, edge: {left: left, top: top}, parentNode: parent || null};"
                 "}"
                 "function point(target) {"
                 "  return compat.ieEventPoint({target: target, clientX: 130, clientY: 90},"
                 "    function (n) { return n.position; }, function (n) { return n.edge; });"
                 "}"
                 "var body = node('static', 0, 0);"
                 "var relative = node('relative', 100, 50, body);"
                 "var absolute = node('absolute', 20, 10, relative);");
    // Inside the relative element at 100, 50 the point is 130 - 100 and 90 - 50, so 30, 40, and
    // the element itself counts as its own origin. The absolute element is passed over: a child of
    // it is still measured from the relative one. With no relative ancestor, with a document node
    // or with no target at all, the client coordinates stay as they are.
    const struct {
        const char* target;
        const char* point;
    } cases[] = {
        {"node('static', 5, 5, relative)", "30,40"},   {"relative", "30,40"},
        {"node('static', 5, 5, absolute)", "30,40"},   {"node('static', 5, 5, body)", "130,90"},
        {"{nodeType: 9, parentNode: null}", "130,90"}, {"null", "130,90"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Evaluate(std::string("var p = point(") + c.target + "); p.x + ',' + p.y"), c.point) << c.target;
}

TEST_F(EventsScriptTest, ScriptEventAttributesNameAnEventAndItsParameters)
{
    // Blanks around the name and the parameters are trimmed, and a closing semicolon is allowed.
    // Empty parentheses mean the same as none: an empty list of parameters. A space within the
    // name, an unclosed parenthesis or empty text gives null.
    const struct {
        const char* text;
        const char* parsed;
    } cases[] = {
        {"FSCommand(command,args)", "FSCommand:command|args"},
        {" FSCommand( command , args ) ", "FSCommand:command|args"},
        {"onclick", "onclick:"},
        {"onclick()", "onclick:"},
        {"PlayStateChange(NewState);", "PlayStateChange:NewState"},
        {"on click", "null"},
        {"FSCommand(command", "null"},
        {"", "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Evaluate(std::string("var e = compat.parseScriptEvent('") + c.text
                           + "'); e ? e.name + ':' + e.params.join('|') : 'null'"),
                  c.parsed)
            << c.text;
}

TEST_F(EventsScriptTest, ButtonsAreNumberedAsIeNumberedThem)
{
    // On mousedown the mask of held buttons wins, so button 2 with mask 3 gives 3; with an empty
    // mask the button itself is translated, giving 2. On mouseup the mask is ignored and only the
    // released button counts: 0, 1 and 2 become 1, 4 and 2. A mousemove gives the mask as it is,
    // and click and contextmenu give 0.
    const struct {
        const char* type;
        int button;  // the engine's
        int buttons; // the engine's mask of those held
        int ie;
    } cases[] = {
        {"mousedown", 0, 1, 1}, {"mousedown", 2, 2, 2}, {"mousedown", 1, 4, 4}, {"mousedown", 2, 3, 3},
        {"mousedown", 2, 0, 2}, {"mouseup", 0, 0, 1},   {"mouseup", 1, 0, 4},   {"mouseup", 2, 1, 2},
        {"mousemove", 0, 0, 0}, {"mousemove", 0, 5, 5}, {"click", 0, 0, 0},     {"contextmenu", 2, 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Evaluate(std::string("compat.ieButton('") + c.type + "', " + std::to_string(c.button) + ", "
                           + std::to_string(c.buttons) + ")"),
                  std::to_string(c.ie))
            << c.type << ' ' << c.button << ' ' << c.buttons;
}

TEST_F(EventsScriptTest, TheButtonIsIesOnlyForScriptsThatTookTheEventAsIeGaveIt)
{
    // The fake keeps button as a getter on the prototype, not as a member of each event, and makes
    // it and window.event configurable so that they can be redefined afterwards. These globals
    // have to stand before the button part is installed.
    m_engine.Run("function MouseEvent(type, button) { Event.call(this, type, {bubbles: true});"
                 "  this.pressed = button; this.buttons = 0; }"
                 "MouseEvent.prototype = Object.create(Event.prototype);"
                 "Object.defineProperty(MouseEvent.prototype, 'button', {get: function () { return this.pressed; },"
                 "                                                       configurable: true});"
                 "window.MouseEvent = MouseEvent;"
                 "var current = null;"
                 "Object.defineProperty(window, 'event', {get: function () { return current; }, configurable: true});");
    m_engine.Install("button");
    // No script has read window.event or received this event through attachEvent, so the button
    // keeps the standard number, 0 for the left one.
    EXPECT_EQ(Evaluate("var standard = new MouseEvent('mousedown', 0); standard.button"), "0");
    // Reading window.event is what switches the event over, so it has to come first in the array:
    // read.button is then 1. The change belongs to that one event, and the earlier one still says
    // 0.
    EXPECT_EQ(Evaluate("var read = new MouseEvent('mousedown', 0); current = read;"
                       "[window.event === read, read.button, standard.button].join()"),
              "true,1,0");
    // Here the handler never reads window.event; arriving through attachEvent is enough. Releasing
    // button 1, the middle one, gives 4.
    EXPECT_EQ(
        Evaluate("var got = null; compat.attachEvent(child, 'onmouseup', function (e) { got = e.button; }, window);"
                 "child.dispatchEvent(new MouseEvent('mouseup', 1)); got"),
        "4");
    // A page's own global named event stays its own.
    EXPECT_EQ(Evaluate("window.event = 'mine'; window.event"), "mine");
}

} // namespace
