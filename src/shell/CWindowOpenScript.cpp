#include "shell/CWindowOpenScript.h"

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
  window.open = function (url, name) {
    var href = url === undefined || url === null || url === '' ? 'about:blank' : String(url);
    var target = targetWindow(name === undefined || name === null ? '' : String(name));
    if (target) {
      var link = document.createElement('a');
      link.href = href;
      target.location.href = link.href;
      return target;
    }
    var opener = document.createElement('a');
    opener.href = href;
    opener.target = '_blank';
    (document.body || document.documentElement).appendChild(opener);
    opener.click();
    opener.remove();
    return null;
  };
})();)JS";

} // namespace

wxString CWindowOpenScript::FrameScript()
{
    return wxString::FromUTF8(FRAME_SCRIPT);
}
