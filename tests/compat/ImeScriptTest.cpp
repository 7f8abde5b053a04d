/*
 * Feeds the ime script key, composition and input events as a browser with an input method would
 * send them, and checks what text and which keys get through to the player. The script's listeners
 * are collected by a replaced window.addEventListener, so a test can call them in any order it
 * wants. The state sits in globals of the fake page (`listeners`, `typed`, `input`, `setStyle`)
 * and carries over from one Run or Evaluate to the next. Each test has its own fixture and engine,
 * so nothing passes between tests.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

// A window whose listeners the test calls, and a player whose hidden input
// an input method composes in: the events of a composition reach the
// window's listeners as the engine dispatches them, and what is left of
// each (not stopped) reaches the player, which types its input's text as
// the player does. `typed` tells what reached the movie.
const char FAKE_PLAYER[] = R"JS(
var listeners = {};
window.addEventListener = function (type, listener, capture) {
  if (!capture) throw new Error('not capturing');
  (listeners[type] = listeners[type] || []).push(listener);
};
window.KeyboardEvent = function (type, init) { this.type = type; this.key = init.key; };
var typed = [];
var host = {
  getBoundingClientRect: function () { return {left: 0, top: 0, width: 400, height: 200}; },
  dispatchEvent: function (event) { if (event.type === 'keydown') typed.push(event.key); },
};
var setStyle = {};
var input = {
  nodeName: 'INPUT', id: 'virtual-keyboard', value: '', offsetWidth: 100, offsetHeight: 20,
  getRootNode: function () { return {host: host}; },
  style: {setProperty: function (name, value) { setStyle[name] = value; }},
  removeAttribute: function () { setStyle = {}; },
};
host.shadowRoot = {getElementById: function (id) { return id === 'virtual-keyboard' ? input : null; }};
// Dispatches one event at the hidden input.
function fire(type, fields) {
  var stopped = false;
  var event = {type: type, keyCode: 0, isComposing: false, code: '', key: '',
               composedPath: function () { return [input]; },
               stopImmediatePropagation: function () { stopped = true; }};
  for (var name in fields) event[name] = fields[name];
  (listeners[type] || []).forEach(function (listener) { if (!stopped) listener(event); });
  if (stopped) return;
  if (type === 'keydown' && event.key.length === 1) typed.push(event.key);
  if (type === 'input') {
    Array.from(input.value).forEach(function (character) { typed.push(character); });
    input.value = '';
  }
}
function key(code) { fire('keydown', {keyCode: 229, key: 'Unidentified', code: code}); }
)JS";

class ImeScriptTest : public testing::Test {
protected:
    // The fake page has to run before the install: it empties `listeners` and replaces
    // addEventListener, so a listener registered earlier would be lost to the tests. The
    // replacement throws for a listener that is not capturing, as the script must see an event
    // before the player does.
    ImeScriptTest() : m_engine({"ime.js"})
    {
        m_engine.Run(FAKE_PLAYER);
        m_engine.Install("ime");
    }
    CompatScriptEngine m_engine;
};

// The order WebKitGTK gives with ibus: the composition ends, then its text
// is inserted.
TEST_F(ImeScriptTest, TheCommittedSyllableReachesTheMovieOnceWhenTheCompositionEndsFirst)
{
    // fire() types the input's whole value for an input event that nobody stopped, then empties
    // it. The events for ㅎ, 하 and 한 while composing must therefore be stopped, or the movie would
    // get each stage of the syllable. Two compositionend events come here, one with empty data
    // before the insertion and one with 한 after it, and neither may add a second 한. The final
    // insertion still says isComposing, so that flag alone cannot decide what to withhold.
    m_engine.Run(
        "key('KeyG'); fire('compositionstart', {}); input.value = 'ㅎ';"
        "fire('input', {inputType: 'insertCompositionText', isComposing: true, data: 'ㅎ'});"
        "key('KeyK'); input.value = '하'; fire('input', {inputType: 'insertCompositionText', isComposing: true});"
        "key('KeyS'); input.value = '한'; fire('input', {inputType: 'insertCompositionText', isComposing: true});"
        "key('KeyR'); input.value = '';"
        "fire('input', {inputType: 'deleteCompositionText', isComposing: true}); fire('compositionend', {data: ''});"
        "input.value = '한'; fire('input', {inputType: 'insertFromComposition', isComposing: true, data: '한'});"
        "fire('compositionend', {data: '한'});"
        "fire('compositionstart', {}); input.value += 'ㄱ';"
        "fire('input', {inputType: 'insertCompositionText', isComposing: true, data: 'ㄱ'});");
    // A second copy would read 한|한, and a stage let through would show as an entry of its own. A
    // keydown dispatched at the host would be counted too.
    EXPECT_EQ(m_engine.Evaluate("typed.join('|')"), "한");
    // The next syllable is being composed in the emptied input.
    EXPECT_EQ(m_engine.Evaluate("input.value"), "ㄱ");
}

// The standard's order (and a dead key's with ibus): the text is inserted
// while composing, then the composition ends.
TEST_F(ImeScriptTest, TheCommittedLetterReachesTheMovieOnceWhenTheCompositionEndsLast)
{
    // The plain a and b are typed by their keydown, since their key is one character long; they
    // frame the composition to show that ordinary typing works before and after it. The accent ´
    // is an intermediate stage and must not arrive. The é is inserted before compositionend, so
    // the end event finds the text already delivered.
    m_engine.Run("fire('keydown', {key: 'a', keyCode: 65, code: 'KeyA'});"
                 "key('Quote'); fire('compositionstart', {}); input.value = '´';"
                 "fire('input', {inputType: 'insertCompositionText', isComposing: true});"
                 "fire('keyup', {key: 'Dead', code: 'Quote'});"
                 "key('KeyE'); input.value = 'é';"
                 "fire('input', {inputType: 'insertFromComposition', isComposing: true, data: 'é'});"
                 "fire('compositionend', {data: 'é'});"
                 "fire('keyup', {key: 'e', keyCode: 69, code: 'KeyE'});"
                 "fire('keydown', {key: 'b', keyCode: 66, code: 'KeyB'});");
    EXPECT_EQ(m_engine.Evaluate("typed.join('|')"), "a|é|b");
    // Text left here would be typed again with the next input event, because the player types the
    // whole value.
    EXPECT_EQ(m_engine.Evaluate("input.value"), "");
}

TEST_F(ImeScriptTest, TheKeysTheInputMethodTakesDoNotReachThePlayer)
{
    // Uses its own dispatcher because fire() does not note keyup events. No compositionstart is
    // sent, so the events' own fields are what tells the script that a key is taken. The first
    // press is marked by keyCode 229; the Backspace has its ordinary code 8 and is marked by
    // isComposing alone. Both the keydown and the keyup of a taken key have to be stopped.
    m_engine.Run("var reached = [];"
                 "function press(fields) {"
                 "  ['keydown', 'keyup'].forEach(function (type) {"
                 "    var stopped = false;"
                 "    var event = {type: type, keyCode: fields.keyCode, isComposing: !!fields.isComposing,"
                 "                 code: fields.code, key: fields.key, composedPath: function () { return [input]; },"
                 "                 stopImmediatePropagation: function () { stopped = true; }};"
                 "    (listeners[type] || []).forEach(function (listener) { if (!stopped) listener(event); });"
                 "    if (!stopped) reached.push(type + ' ' + event.key);"
                 "  });"
                 "}"
                 "press({keyCode: 229, key: 'Process', code: 'KeyG'});"
                 "press({keyCode: 8, key: 'Backspace', code: 'Backspace', isComposing: true});"
                 "press({keyCode: 65, key: 'a', code: 'KeyA'});"
                 "press({keyCode: 67, key: 'c', code: 'KeyC'});");
    // The two plain keys after the taken ones arrive complete, so withholding does not outlast the
    // key it was meant for.
    EXPECT_EQ(m_engine.Evaluate("reached.join('|')"), "keydown a|keyup a|keydown c|keyup c");
}

TEST_F(ImeScriptTest, TheCompositionShowsWhereTheReaderPressedInTheMovieWhileItLasts)
{
    // The press is handed straight to the listener, as it needs a target and coordinates instead
    // of the hidden input's path. The host starts at 0,0, so client coordinates are also positions
    // in the movie: a press at 120,50 puts the input at 120 across and 54 down, four pixels below
    // the press.
    m_engine.Run("listeners.pointerdown[0]({target: host, clientX: 120, clientY: 50});"
                 "fire('compositionstart', {});");
    EXPECT_EQ(m_engine.Evaluate("[input.style.left, input.style.top, setStyle.opacity].join()"), "120px,54px,1");
    // Near the movie's edge it stays inside the movie.
    m_engine.Run("fire('compositionend', {data: ''});"
                 "listeners.pointerdown[0]({target: host, clientX: 390, clientY: 195});"
                 "fire('compositionstart', {});");
    // The input is 100 by 20 in a movie of 400 by 200, so its corner can be at most 300,180. The
    // press at 390,195 would give 390,199 and is pulled back on both axes.
    EXPECT_EQ(m_engine.Evaluate("[input.style.left, input.style.top].join()"), "300px,180px");
    m_engine.Run("fire('compositionend', {data: ''});");
    // The fake removeAttribute replaces `setStyle` with an empty object, so no keys left means the
    // styles set for the composition were taken off again.
    EXPECT_EQ(m_engine.Evaluate("Object.keys(setStyle).length"), "0");
}

TEST_F(ImeScriptTest, EventsOfOtherElementsAreLeftAlone)
{
    // The other element is an INPUT as well, and its events carry both marks of a taken key,
    // keyCode 229 and isComposing. What sets it apart is its id and a root without a host, so the
    // script has to check whose event it is before it stops anything or touches a value.
    m_engine.Run(
        "var other = {nodeName: 'INPUT', id: 'answer', value: 'x', getRootNode: function () { return {}; }};"
        "var stopped = 0;"
        "['keydown', 'input', 'compositionstart'].forEach(function (type) {"
        "  listeners[type].forEach(function (listener) {"
        "    listener({type: type, keyCode: 229, isComposing: true, composedPath: function () { return [other]; },"
        "              stopImmediatePropagation: function () { stopped++; }});"
        "  });"
        "});");
    EXPECT_EQ(m_engine.Evaluate("[stopped, other.value, typed.length].join()"), "0,x,0");
}

} // namespace
