/*
 * Builds the two scripts that give a frame its earlier address back. If the move comes first, the
 * frame's hashchange handler keeps both addresses, and commandRan, searching from the top frame
 * down, restores the first frame that still stands at that URL. If the command comes first, its
 * URL waits in the top frame's `ran` list, 32 at most with the oldest dropped, until a hashchange
 * to the same URL takes it out. replaceState fires no hashchange, so a restore does not start the
 * cycle again.
 */
#include "browser/CAddressKeeper.h"

#include "address/CAppLink.h"
#include "browser/CScriptLiteral.h"

namespace {

// Frames of one book share an origin, so the top frame's list is reachable
// from each; frames of other origins are skipped.
const char FRAME_SCRIPT[] = R"JS((function () {
  if (window.__quireAddressKeeper) return;
  var keeper = { moved: null, ran: [] };
  window.__quireAddressKeeper = keeper;
  function keeperOf(w) {
    try { return w.__quireAddressKeeper || null; } catch (e) { return null; }
  }
  function restore(w, k) {
    try {
      if (k.moved && w.location.href === k.moved.to) {
        w.history.replaceState(w.history.state, '', k.moved.from);
        k.moved = null;
        return true;
      }
    } catch (e) {}
    return false;
  }
  function visit(w, url) {
    var k = keeperOf(w);
    if (k && k.moved && k.moved.to === url && restore(w, k)) return true;
    var frames;
    try { frames = w.frames; } catch (e) { return false; }
    for (var i = 0; i < frames.length; i++) {
      if (visit(frames[i], url)) return true;
    }
    return false;
  }
  keeper.commandRan = function (url) {
    if (visit(window, url)) return;
    keeper.ran.push(url);
    if (keeper.ran.length > 32) keeper.ran.shift();
  };
  window.addEventListener('hashchange', function (event) {
    if (event.newURL.indexOf(APP_MARKER) < 0) return;
    keeper.moved = { from: event.oldURL, to: event.newURL };
    var top = keeperOf(window.top);
    if (!top) return;
    var at = top.ran.indexOf(event.newURL);
    if (at >= 0) {
      top.ran.splice(at, 1);
      restore(window, keeper);
    }
  }, true);
})();)JS";

} // namespace

wxString CAddressKeeper::FrameScript()
{
    return wxString::FromUTF8(CScriptLiteral::Fill(FRAME_SCRIPT, "APP_MARKER", Quire::Viewer::CAppLink::MARKER));
}

wxString CAddressKeeper::CommandRanScript(const wxString& engineUrl)
{
    // The guard makes the call do nothing in a document without the frame script.
    return wxString::FromUTF8("window.__quireAddressKeeper && window.__quireAddressKeeper.commandRan("
                              + CScriptLiteral::Of(engineUrl) + ");");
}
