/*
 * Checks the two halves of scripting a movie from a page: which elements count as handles of a
 * player, and what the old Flash methods do once they are given to it. Fake elements carry just
 * the attributes, parent and connected state that the scripts ask for. The fake player notes its
 * callbacks in `calls`, so a test can compare both the answer and the calls made for it. Several
 * tests keep one player through a series of steps, and its state then carries over from step to
 * step.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

// Elements as the handles need them: attributes, a place in the document
// and an enclosing element.
const char FAKE_ELEMENTS[] = R"JS(
function element(localName, attributes, parent) {
  return {
    localName: localName,
    id: (attributes || {}).id || '',
    isConnected: true,
    parentElement: parent || null,
    getAttribute: function (name) { return name in (attributes || {}) ? attributes[name] : null; },
    closest: function (selector) {
      for (var at = this; at; at = at.parentElement) if (at.localName === selector) return at;
      return null;
    },
  };
}
var flashClassId = 'clsid:D27CDB6E-AE6D-11cf-96B8-444553540000';
)JS";

class MovieScriptTest : public testing::Test {
protected:
    // The element helpers are run here, after the scripts, so that each test can call element() at
    // once; FAKE_PLAYER depends on it too.
    MovieScriptTest() : m_engine({"moviehandles.js", "moviemethods.js"}) { m_engine.Run(FAKE_ELEMENTS); }
    CompatScriptEngine m_engine;
};

TEST_F(MovieScriptTest, EveryElementOfAPairIsAHandleOfItsPlayer)
{
    // Both embeds are registered while connected and then marked as gone, as when a player takes
    // an element's place. `embed` shares the name 'm' with the new player and `other` does not, so
    // the name alone decides between them.
    m_engine.Run("var handles = compat.movieHandles();"
                 "var outer = element('object', {id: 'm', classid: flashClassId});"
                 "var embed = element('embed', {name: 'm', src: 'a.swf'}, outer);"
                 "var inner = element('ruffle-embed', {name: 'm', src: 'a.swf'}, outer);"
                 "var other = element('embed', {name: 'n', src: 'a.swf'});"
                 "handles.addCandidate(embed); handles.addCandidate(other);"
                 "embed.isConnected = false; other.isConnected = false;"
                 "var found = handles.addPlayer(inner);");
    // The player, the Flash object around it and the embed it replaced; not
    // an element of another name that is gone too.
    EXPECT_EQ(m_engine.Evaluate("[found.length, found[0] === inner, found[1] === outer, found[2] === embed].join()"),
              "3,true,true,true");
    // join() writes undefined and null as nothing, so the text ends at the comma when `other` has
    // no player.
    EXPECT_EQ(m_engine.Evaluate("[handles.playerOf(outer) === inner, handles.playerOf(other)].join()"), "true,");
    // An <object> of another control is not a handle of the movie inside it.
    EXPECT_EQ(
        m_engine.Evaluate("var media = element('object', {classid: 'clsid:6BF52A52-394A-11d3-B153-00C04F79FAA6'});"
                          "handles.addPlayer(element('ruffle-embed', {src: 'b.swf'}, media)).length"),
        "1");
}

TEST_F(MovieScriptTest, AHandleReadsThePlayersMembersBehindItsOwnType)
{
    // `outer` gets a prototype that stands between it and HTMLObjectElement's members. `answer` is
    // defined on the player as non-enumerable, so copying the player's enumerable members would
    // miss it.
    m_engine.Run(
        "function HTMLObjectElement() {} HTMLObjectElement.prototype.width = 'own width';"
        "var handles = compat.movieHandles();"
        "var outer = element('object', {id: 'm', classid: flashClassId});"
        "Object.setPrototypeOf(outer, compat.forwardingPrototype(HTMLObjectElement, handles));"
        "var player = element('ruffle-object', {id: 'm'}, outer);"
        "player.width = 'player width';"
        "Object.defineProperty(player, 'answer', {value: function (x) { return this === player && 'got ' + x; }});"
        "handles.addPlayer(player);");
    // The method is called on `outer`, yet it answers 'got a' only if `this` is the player;
    // otherwise the text would read false. The element type's own width wins over the player's,
    // and a name that neither has is undefined.
    EXPECT_EQ(m_engine.Evaluate("[typeof outer.answer, outer.answer('a'), outer.width, outer.missing].join()"),
              "function,got a,own width,");
}

// A player whose movie has the callbacks, noting how they are called.
const char FAKE_PLAYER[] = R"JS(
var calls = [];
var variables = {'_level0:_currentframe': 3, '_level0:_totalframes': 9, '/quiz:_x': 12, '/:score': 10,
                 '_level0:_target': '/', '/quiz:_target': '/quiz', '/quiz:_currentframe': 2,
                 '/other:_target': '/other', '/other:_currentframe': 1};
var player = element('ruffle-object', {id: 'm'});
player.__quire_get = function (path) { calls.push('get ' + path); return variables[path]; };
player.__quire_set = function (path, value) { calls.push('set ' + path + '=' + value); };
player.__quire_call = function (target, method, argument) { calls.push(target + '.' + method + '(' + argument + ')'); };
player.__quire_callFrame = function (frame) { calls.push('call ' + frame); };
player.__quire_load = function (url, target) { calls.push('load ' + url + ' ' + target); };
// The root labels its third frame "end"; the clip "quiz" (character 4) its
// second "next".
player.__quire_timelines = function () {
  return '[{"labels":{"3":"end"},"clips":{"quiz":4}},{"4":{"labels":{"2":"next"},"clips":{}}}]';
};
compat.giveMovieMethods(player);
)JS";

TEST_F(MovieScriptTest, MethodsGoToTheMoviesCallbacksWithFlashsPathsAndFrames)
{
    m_engine.Run(FAKE_PLAYER);
    // GotoFrame and CurrentFrame count from 0 while the movie counts from 1: GotoFrame(2) goes to
    // 3, and frame 3 reads as 2. The methods with a target pass frames unchanged. Labels are first
    // checked against the target's _target, then turned into numbers from the timelines, so 'NEXT'
    // in /quiz becomes 2. A label that the known timeline lacks moves nothing, but /other has no
    // known timeline and gets the label itself. Property 0 reads _x, 7 sets _visible, and 99 is
    // refused without a call.
    const struct {
        const char* call;
        const char* result;
        const char* calls;
    } cases[] = {
        {"player.GetVariable('/:score')", "10", "get /:score"},
        {"player.GetVariable('nothing')", "null", "get nothing"},
        {"player.SetVariable('_root.a.b', 5)", "undefined", "set _root.a.b=5"},
        {"player.GotoFrame(2)", "undefined", "_level0.gotoAndStop(3)"},
        {"player.Rewind()", "undefined", "_level0.gotoAndStop(1)"},
        {"player.Play()", "undefined", "_level0.play(null)"},
        {"player.StopPlay()", "undefined", "_level0.stop(null)"},
        {"player.CurrentFrame()", "2", "get _level0:_currentframe"},
        {"player.TotalFrames()", "9", "get _level0:_totalframes"},
        {"player.LoadMovie(1, 'b.swf')", "undefined", "load b.swf _level1"},
        {"player.TGotoFrame('/quiz', 2)", "undefined", "/quiz.gotoAndStop(2)"},
        {"player.TGotoLabel('/', 'end')", "undefined", "get _level0:_target; _level0.gotoAndStop(3)"},
        {"player.TGotoLabel('/quiz', 'NEXT')", "undefined", "get /quiz:_target; /quiz.gotoAndStop(2)"},
        {"player.TGotoLabel('/quiz', '3')", "undefined", "get /quiz:_target"},
        {"player.TGotoLabel('/none', 'end')", "undefined", "get /none:_target"},
        {"player.TGotoLabel('/other', 'x')", "undefined", "get /other:_target; /other.gotoAndStop(x)"},
        {"player.TCurrentLabel('/')", "end", "get _level0:_target; get _level0:_currentframe"},
        {"player.TCurrentLabel('/quiz')", "next", "get /quiz:_target; get /quiz:_currentframe"},
        {"player.TCurrentLabel('/quiz/none')", "null", "get /quiz/none:_target"},
        {"player.TCurrentLabel('/other')", "null", "get /other:_target"},
        {"player.TPlay('_root.quiz')", "undefined", "_root.quiz.play(null)"},
        {"player.TStopPlay('/quiz')", "undefined", "/quiz.stop(null)"},
        {"player.TCurrentFrame('/')", "3", "get _level0:_currentframe"},
        {"player.TCallFrame('/quiz', 4)", "undefined", "call /quiz:4"},
        {"player.TCallLabel('/quiz', 'next')", "undefined", "get /quiz:_target; call /quiz:2"},
        {"player.TCallLabel('/quiz', 'end')", "undefined", "get /quiz:_target"},
        {"player.TGetProperty('/quiz', 0)", "12", "get /quiz:_x"},
        {"typeof player.TGetPropertyAsNumber('/quiz', 0)", "number", "get /quiz:_x"},
        {"player.TGetProperty('/quiz', 99)", "null", ""},
        {"player.TSetProperty('/quiz', 7, false)", "undefined", "set /quiz:_visible=false"},
    };
    for (const auto& c : cases) {
        // This must come before the check of `calls`, as it empties the list and then fills it.
        // String() hides the type of the answer, which is why one row asks for typeof.
        EXPECT_EQ(m_engine.Evaluate(std::string("calls = []; String(") + c.call + ")"), c.result) << c.call;
        EXPECT_EQ(m_engine.Evaluate("calls.join('; ')"), c.calls) << c.call;
    }
}

TEST_F(MovieScriptTest, IsPlayingTellsWhetherTheRootsFrameChangesAndWhatThePageAsked)
{
    m_engine.Run(FAKE_PLAYER);
    // 10 frames a second: a root that changed within 400 ms plays.
    m_engine.Run("var clock = 0; Date.now = function () { return clock; }; player.metadata = {frameRate: 10};");
    // The window restarts at a change of frame or at Play(): the change at 100 still counts at
    // 450, which is 350 ms later, and no longer at 600. Play() at 600 has run out at 1100.
    // StopPlay() at 1200 answers false at once although the frame has just changed, and Rewind()
    // leaves the root stopped.
    const struct {
        int clock;
        int frame;
        const char* step;
        const char* playing;
    } steps[] = {
        {0, 3, "", "false"},               // the first look tells no change
        {100, 4, "", "true"},              // the frame changed
        {450, 4, "", "true"},              // within 400 ms of it
        {600, 4, "", "false"},             // the movie stopped itself
        {600, 4, "player.Play()", "true"}, // the page asked
        {1100, 4, "", "false"},            // and the root has not moved since
        {1200, 5, "", "true"},
        {1200, 5, "player.StopPlay()", "false"},
        {1300, 5, "player.Rewind()", "false"},
    };
    // The steps share one player and build on each other, so they cannot be reordered or run
    // alone.
    for (const auto& step : steps) {
        // Clock and frame are set before the page's call, and IsPlaying() looks last, so it sees
        // the row as a whole.
        const std::string script = "clock = " + std::to_string(step.clock) + "; variables['_level0:_currentframe'] = "
                                   + std::to_string(step.frame) + "; " + step.step + "; String(player.IsPlaying())";
        EXPECT_EQ(m_engine.Evaluate(script), step.playing) << step.clock << " " << step.step;
    }
}

TEST_F(MovieScriptTest, ZoomScalesThePlayersSurfaceFromWhereItWas)
{
    m_engine.Run(FAKE_PLAYER);
    // The surface is found by this exact selector inside the shadow root; for another selector the
    // fake answers null and no zoom would show.
    m_engine.Run(
        "var surface = {style: {transform: ''}};"
        "player.shadowRoot = {querySelector: function (s) { return s === '#container canvas' ? surface : null; }};");
    // A zoom multiplies the present scale by 100 / percent: 50 gives 2, a second 50 gives 4, and
    // 200 after 50 gives 2 x 0.5 = 1. Zoom(0) goes back to the start whatever came before.
    // Negative numbers and values that are not numbers leave the scale as it is.
    const struct {
        const char* zooms;
        const char* transform;
    } cases[] = {
        {"50", "scale(2)"},    {"50, 50", "scale(4)"}, {"50, 200", ""},
        {"200", "scale(0.5)"}, {"25, 0", ""},          {"50, -5, 'none', undefined", "scale(2)"},
    };
    for (const auto& c : cases) {
        // Zoom(0) clears what the row before left on the same player; without it the scales would
        // multiply across rows. The wrapper hands on the percentage alone, not the index that
        // forEach also passes.
        EXPECT_EQ(m_engine.Evaluate(std::string("player.Zoom(0); [") + c.zooms
                                    + "].forEach(function (p) { player.Zoom(p); }); surface.style.transform"),
                  c.transform)
            << c.zooms;
    }
    // A player that shows no movie yet is left.
    EXPECT_EQ(m_engine.Evaluate("var bare = element('ruffle-embed', {}); compat.giveMovieMethods(bare);"
                                "String(bare.Zoom(50))"),
              "undefined");
}

TEST_F(MovieScriptTest, AMovieWithoutCallbacksAnswersNullAndNeverThrows)
{
    // One player has no callbacks, as before its movie is ready, and the other has one that
    // throws. Both must look the same to a page.
    m_engine.Run("var bare = element('ruffle-embed', {}); compat.giveMovieMethods(bare);"
                 "var failing = element('ruffle-embed', {});"
                 "failing.__quire_get = function () { throw new Error('gone'); };"
                 "compat.giveMovieMethods(failing);");
    // join() writes null as nothing, so four bars in a row stand for four null answers.
    // GotoFrame's undefined would vanish in the same way, hence its String().
    EXPECT_EQ(m_engine.Evaluate("[bare.GetVariable('a'), bare.TCurrentFrame('/'), bare.CurrentFrame(),"
                                " failing.GetVariable('a'), String(bare.GotoFrame(1))].join('|')"),
              "||||undefined");
    // The player's own members are kept.
    EXPECT_EQ(m_engine.Evaluate("var own = element('ruffle-embed', {}); own.PercentLoaded = function () { return 7; };"
                                "compat.giveMovieMethods(own); own.PercentLoaded()"),
              "7");
}

} // namespace
