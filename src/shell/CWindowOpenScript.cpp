#include "shell/CWindowOpenScript.h"

namespace {

// The page gets no window object back, as when a browser blocks a window.
const char FRAME_SCRIPT[] = R"JS((function () {
  if (window.__quireWindowOpen) return;
  window.__quireWindowOpen = true;
  window.open = function (url) {
    var link = document.createElement('a');
    link.href = url === undefined || url === null || url === '' ? 'about:blank' : String(url);
    link.target = '_blank';
    (document.body || document.documentElement).appendChild(link);
    link.click();
    link.remove();
    return null;
  };
})();)JS";

} // namespace

wxString CWindowOpenScript::FrameScript()
{
    return wxString::FromUTF8(FRAME_SCRIPT);
}
