#include "browser/CWindowOpenScript.h"

#include "address/CBookUrl.h"
#include "browser/CScriptLiteral.h"

#include <cstring>
#include <random>

namespace {

const char FRAME_SCRIPT[] = R"JS((function () {
  if (window.__quireWindowOpen) return;
  window.__quireWindowOpen = true;
  var bookPage = location.protocol === BOOK_PROTOCOL;
  var channel = CHANNEL;
  var modalMarker = MODAL_MARKER;
  var closedMarker = CLOSED_MARKER;
  var openMarker = OPEN_MARKER;
  // The engine's own prompt, whatever a page later puts in its place.
  var ask = window.prompt.bind(window);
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
  function tellViewer(message) {
    window.webkit.messageHandlers[channel].postMessage(JSON.stringify(message));
  }
  function absolute(url) {
    var link = document.createElement('a');
    link.href = url === undefined || url === null || url === '' ? 'about:blank' : String(url);
    return link.href;
  }
  function hidden(object, name, value) {
    Object.defineProperty(object, name, {value: value, writable: true, configurable: true});
  }
  // Each window the viewer makes lives in a browser of its own, so a page
  // cannot reach another window's document; it gets a handle through which
  // the viewer closes or raises that window and tells whether it is closed.
  function windowHandle(id) {
    var handle = {};
    Object.defineProperty(handle, 'closed', {
      get: function () { return ask(closedMarker, id) !== 'false'; }
    });
    handle.close = function () { tellViewer({command: 'window', id: id, action: 'close'}); };
    handle.focus = function () { tellViewer({command: 'window', id: id, action: 'focus'}); };
    handle.blur = function () {};
    return handle;
  }
  function openByViewer(request) {
    var id = ask(openMarker, JSON.stringify(request));
    return id === null ? null : windowHandle(id);
  }
  hidden(window, '__quireWindowHandle', windowHandle);
  // Arguments and return values cross between windows as JSON text: what
  // JSON cannot hold (functions, DOM nodes, windows) arrives as undefined.
  function jsonOf(value) {
    try { return JSON.stringify(value); } catch (e) { return undefined; }
  }
  window.open = function (url, name, features) {
    var target = targetWindow(name === undefined || name === null ? '' : String(name));
    var href = absolute(url);
    if (target) {
      target.location.href = href;
      return target;
    }
    // A book page's window is the viewer's to make, of the place and size
    // asked; the page waits for it and gets a handle to it, or null when
    // none could be made.
    if (bookPage) return openByViewer({kind: 'window', url: href, features: features ? String(features) : ''});
    var opener = document.createElement('a');
    opener.href = href;
    opener.target = '_blank';
    (document.body || document.documentElement).appendChild(opener);
    opener.click();
    opener.remove();
    return null;
  };
  if (!bookPage) return;
  // A modal dialog keeps the calling script waiting, as in Internet
  // Explorer: the page asks through a prompt, which the engine holds
  // synchronously while the viewer runs the dialog in a nested loop, and
  // the prompt's answer is the dialog's returnValue as JSON (null for none).
  hidden(window, 'showModalDialog', function (url, dialogArguments, features) {
    var request = {url: absolute(url), features: features ? String(features) : ''};
    var argumentsJson = jsonOf(dialogArguments);
    if (argumentsJson !== undefined) request.arguments = argumentsJson;
    var answer = ask(modalMarker, JSON.stringify(request));
    return answer === null ? undefined : JSON.parse(answer);
  });
  hidden(window, 'showModelessDialog', function (url, dialogArguments, features) {
    var request = {kind: 'dialog', url: absolute(url), features: features ? String(features) : ''};
    var argumentsJson = jsonOf(dialogArguments);
    if (argumentsJson !== undefined) request.arguments = argumentsJson;
    return openByViewer(request);
  });
  // A book page's window.close() closes its popup or dialog, or asks before
  // closing the viewer, as Internet Explorer asked.
  if (window === window.top) {
    window.close = function () { tellViewer({command: 'close'}); };
  }
})();)JS";

const char DIALOG_PAGE_SCRIPT[] = R"JS((function () {
  if (location.protocol !== BOOK_PROTOCOL || window.__quireDialogPage) return;
  window.__quireDialogPage = true;
  var channel = CHANNEL;
  var argumentsJson = ARGUMENTS_JSON;
  var dialogArguments = argumentsJson === null ? undefined : JSON.parse(argumentsJson);
  Object.defineProperty(window, 'dialogArguments', {get: function () { return dialogArguments; }, configurable: true});
  // The viewer keeps the last returnValue set, as JSON, for when the dialog ends.
  var returnValue;
  Object.defineProperty(window, 'returnValue', {
    get: function () { return returnValue; },
    set: function (value) {
      returnValue = value;
      var message = {command: 'return-value'};
      try { message.value = JSON.stringify(value); } catch (e) {}
      window.webkit.messageHandlers[channel].postMessage(JSON.stringify(message));
    },
    configurable: true
  });
})();)JS";

const char OPENER_SCRIPT[] = R"JS((function () {
  if (location.protocol !== BOOK_PROTOCOL || !window.__quireWindowHandle) return;
  Object.defineProperty(window, 'opener', {value: window.__quireWindowHandle(OPENER_ID), writable: true,
                                           configurable: true});
})();)JS";

std::string WithProtocolAndChannel(const char* script)
{
    const std::string filled = CScriptLiteral::Fill(script, "BOOK_PROTOCOL", Quire::Viewer::CBookUrl::PROTOCOL);
    return CScriptLiteral::Fill(filled, "CHANNEL", CWindowOpenScript::CHANNEL);
}

} // namespace

const wxString CWindowOpenScript::CHANNEL = wxS("quireViewer");

wxString CWindowOpenScript::PromptMessage(EPrompt prompt)
{
    static const wxString token = [] {
        std::random_device source;
        wxString drawn;
        for (int i = 0; i < 4; ++i)
            drawn += wxString::Format(wxS("%08x"), static_cast<unsigned>(source()));
        return drawn;
    }();
    switch (prompt) {
    case EPrompt::ModalDialog: return wxS("quire-viewer:modal-dialog:") + token;
    case EPrompt::OpenWindow: return wxS("quire-viewer:open-window:") + token;
    case EPrompt::WindowClosed: return wxS("quire-viewer:window-closed:") + token;
    case EPrompt::Cookies: return wxS("quire-viewer:cookies:") + token;
    case EPrompt::UserData: return wxS("quire-viewer:user-data:") + token;
    case EPrompt::Clipboard: return wxS("quire-viewer:clipboard:") + token;
    }
    return wxString();
}

wxString CWindowOpenScript::FrameScript()
{
    std::string script = WithProtocolAndChannel(FRAME_SCRIPT);
    script = CScriptLiteral::Fill(script, "MODAL_MARKER", PromptMessage(EPrompt::ModalDialog));
    script = CScriptLiteral::Fill(script, "OPEN_MARKER", PromptMessage(EPrompt::OpenWindow));
    return wxString::FromUTF8(CScriptLiteral::Fill(script, "CLOSED_MARKER", PromptMessage(EPrompt::WindowClosed)));
}

wxString CWindowOpenScript::DialogPageScript(const std::optional<wxString>& argumentsJson)
{
    std::string script = WithProtocolAndChannel(DIALOG_PAGE_SCRIPT);
    // The arguments arrive as JSON text and are parsed in the page, so no
    // text of the page's becomes script.
    const std::string literal = argumentsJson ? CScriptLiteral::Of(*argumentsJson) : std::string("null");
    script.replace(script.find("ARGUMENTS_JSON"), std::strlen("ARGUMENTS_JSON"), literal);
    return wxString::FromUTF8(script);
}

wxString CWindowOpenScript::OpenerScript(const wxString& openerId)
{
    const std::string script = CScriptLiteral::Fill(OPENER_SCRIPT, "BOOK_PROTOCOL", Quire::Viewer::CBookUrl::PROTOCOL);
    return wxString::FromUTF8(CScriptLiteral::Fill(script, "OPENER_ID", openerId));
}
