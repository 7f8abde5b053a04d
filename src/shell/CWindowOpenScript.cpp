#include "shell/CWindowOpenScript.h"

#include "address/CBookUrl.h"
#include "shell/CScriptLiteral.h"

namespace {

// The page gets no window object back, as when a browser blocks a window.
// A target that names this window, its top or parent, or a frame by name is
// navigated in place, as browsers do: a movie's getURL to "_self" is a
// request of the page, not a new window.
const char FRAME_SCRIPT[] = R"JS((function () {
  if (window.__quireWindowOpen) return;
  window.__quireWindowOpen = true;
  function frameNamed(w, name) {
    try { if (w.name === name) return w; } catch (e) {}
    var frames;
    try { frames = w.frames; } catch (e) { return null; }
    for (var i = 0; i < frames.length; i++) {
      var found = frameNamed(frames[i], name);
      if (found) return found;
    }
    return null;
  }
  function targetWindow(name) {
    var keyword = name.toLowerCase();
    if (keyword === '_self') return window;
    if (keyword === '_top') return window.top;
    if (keyword === '_parent') return window.parent;
    if (name === '' || keyword === '_blank') return null;
    return frameNamed(window.top, name);
  }
  var bookPage = location.protocol === BOOK_PROTOCOL;
  function tellViewer(message) {
    window.webkit.messageHandlers[CHANNEL].postMessage(JSON.stringify(message));
  }
  window.open = function (url, name, features) {
    var href = url === undefined || url === null || url === '' ? 'about:blank' : String(url);
    var target = targetWindow(name === undefined || name === null ? '' : String(name));
    var link = document.createElement('a');
    link.href = href;
    if (target) {
      target.location.href = link.href;
      return target;
    }
    // A window of a given place and size is the viewer's to make.
    if (bookPage && features) {
      tellViewer({command: 'open', url: link.href, features: String(features)});
      return null;
    }
    var opener = document.createElement('a');
    opener.href = href;
    opener.target = '_blank';
    (document.body || document.documentElement).appendChild(opener);
    opener.click();
    opener.remove();
    return null;
  };
  // A book page's window.close() closes its popup, or asks before closing
  // the viewer, as Internet Explorer asked.
  if (bookPage && window === window.top) {
    window.close = function () { tellViewer({command: 'close'}); };
  }
})();)JS";

} // namespace

const wxString CWindowOpenScript::CHANNEL = wxS("quireViewer");

wxString CWindowOpenScript::FrameScript()
{
    const std::string script = CScriptLiteral::Fill(FRAME_SCRIPT, "BOOK_PROTOCOL", Quire::Viewer::CBookUrl::PROTOCOL);
    return wxString::FromUTF8(CScriptLiteral::Fill(script, "CHANNEL", CHANNEL));
}
