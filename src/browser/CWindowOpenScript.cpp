#include "browser/CWindowOpenScript.h"

#include "address/CBookUrl.h"
#include "browser/CScriptLiteral.h"

#include <cstring>
#include <random>

namespace {

const char FRAME_SCRIPT[] = R"JS((function () {
  if (window.__quireWindowOpen) return;
  window.__quireWindowOpen = true;
  var bookProtocol = BOOK_PROTOCOL;
  // Web pages keep the engine's own windows.
  if (location.protocol !== bookProtocol) return;
  var tellMarker = TELL_MARKER;
  var pageScriptsMarker = PAGE_SCRIPTS_MARKER;
  var modalMarker = MODAL_MARKER;
  var closedMarker = CLOSED_MARKER;
  var openMarker = OPEN_MARKER;
  var newWindowMarker = NEW_WINDOW_MARKER;
  // The engine's own prompt and window.open, whatever a page later puts in
  // their place.
  var ask = window.prompt.bind(window);
  var engineOpen = window.open;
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
  // Told through a prompt, which the engine hands to the view of this very
  // page; the pages of windows opened by script share their opener's
  // script-message handlers.
  function tellViewer(message) {
    ask(tellMarker, JSON.stringify(message));
  }
  function absolute(url) {
    var link = document.createElement('a');
    link.href = url === undefined || url === null || url === '' ? 'about:blank' : String(url);
    return link.href;
  }
  function hidden(object, name, value) {
    Object.defineProperty(object, name, {value: value, writable: true, configurable: true});
  }
  function textOf(value) {
    return value === undefined || value === null ? '' : String(value);
  }
  // A window of the book's pages (or an empty one) is the engine's, opened
  // beside this one in the same web process: the page gets the window itself
  // and the new page this one as its opener. The viewer is told first what
  // the window is to be (its features as IE read them), then makes it when
  // the engine asks.
  function opensBeside(href) {
    var scheme = href.slice(0, href.indexOf(':') + 1).toLowerCase();
    return scheme === bookProtocol || scheme === 'about:';
  }
  function openBeside(request, url, name) {
    ask(newWindowMarker, JSON.stringify(request));
    return engineOpen.call(window, url, name);
  }
  // A web address runs apart from the book's pages: the viewer makes its
  // window and the page gets a handle through which the viewer closes or
  // raises that window and tells whether it is closed.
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
  // Arguments and return values of a modal dialog cross between windows as
  // JSON text: what JSON cannot hold (functions, DOM nodes, windows) arrives
  // as undefined.
  function jsonOf(value) {
    try { return JSON.stringify(value); } catch (e) { return undefined; }
  }
  window.open = function (url, name, features) {
    var frameName = textOf(name);
    var target = targetWindow(frameName);
    var href = absolute(url);
    if (target) {
      target.location.href = href;
      return target;
    }
    var featuresText = textOf(features);
    if (opensBeside(href)) {
      // An empty address opens an empty window, or leaves the named one as it is.
      var empty = url === undefined || url === null || url === '';
      return openBeside({kind: 'window', url: href, features: featuresText}, empty ? '' : href, frameName);
    }
    return openByViewer({kind: 'window', url: href, features: featuresText});
  };
  // A modal dialog keeps the calling script waiting, as in Internet
  // Explorer: the page asks through a prompt, which the engine holds
  // synchronously while the viewer runs the dialog in a nested loop, and
  // the prompt's answer is the dialog's returnValue as JSON (null for none).
  hidden(window, 'showModalDialog', function (url, dialogArguments, features) {
    var request = {url: absolute(url), features: textOf(features)};
    var argumentsJson = jsonOf(dialogArguments);
    if (argumentsJson !== undefined) request.arguments = argumentsJson;
    var answer = ask(modalMarker, JSON.stringify(request));
    return answer === null ? undefined : JSON.parse(answer);
  });
  // A modeless dialog is a window beside this one: its page finds its
  // arguments, whatever they are, on this window under the key the viewer
  // is told, and the page gets the dialog's window.
  var dialogsOpened = 0;
  hidden(window, '__quireDialogArguments', {});
  hidden(window, 'showModelessDialog', function (url, dialogArguments, features) {
    var href = absolute(url);
    var request = {kind: 'dialog', url: href, features: textOf(features)};
    if (!opensBeside(href)) {
      var argumentsJson = jsonOf(dialogArguments);
      if (argumentsJson !== undefined) request.arguments = argumentsJson;
      return openByViewer(request);
    }
    var argumentsText = jsonOf(dialogArguments);
    if (argumentsText !== undefined) request.arguments = argumentsText;
    request.argumentsKey = String(++dialogsOpened);
    window.__quireDialogArguments[request.argumentsKey] = dialogArguments;
    return openBeside(request, href, '_blank');
  });
  // A book page's window.close() closes its popup or dialog, or asks before
  // closing the viewer, as Internet Explorer asked; focus() raises it.
  if (window === window.top) {
    window.close = function () { tellViewer({command: 'close'}); };
    window.focus = function () { tellViewer({command: 'focus'}); };
  }
  // The engine gives the page of a window opened by script its opener's
  // scripts and style sheets: it asks for those of its own window.
  if (window === window.top && window.opener) {
    var own = JSON.parse(ask(pageScriptsMarker, location.href) || '{}');
    (own.styles || []).forEach(function (text) {
      var sheet = new CSSStyleSheet();
      sheet.replaceSync(text);
      document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
    });
    (own.scripts || []).forEach(function (text) { Function(text)(); });
  }
})();)JS";

const char DIALOG_PAGE_SCRIPT[] = R"JS((function () {
  if (location.protocol !== BOOK_PROTOCOL || window.__quireDialogPage) return;
  window.__quireDialogPage = true;
  var tellMarker = TELL_MARKER;
  var ask = window.prompt.bind(window);
  var argumentsJson = ARGUMENTS_JSON;
  var argumentsKey = ARGUMENTS_KEY;
  var dialogArguments;
  if (argumentsKey !== null) {
    // A modeless dialog's opener keeps its arguments, which the page reaches
    // as they are, functions and windows included.
    try { dialogArguments = window.opener.__quireDialogArguments[argumentsKey]; } catch (e) {}
  } else if (argumentsJson !== null) {
    dialogArguments = JSON.parse(argumentsJson);
  }
  Object.defineProperty(window, 'dialogArguments', {get: function () { return dialogArguments; }, configurable: true});
  // The viewer keeps the last returnValue set, as JSON, for when the dialog ends.
  var returnValue;
  Object.defineProperty(window, 'returnValue', {
    get: function () { return returnValue; },
    set: function (value) {
      returnValue = value;
      var message = {command: 'return-value'};
      try { message.value = JSON.stringify(value); } catch (e) {}
      ask(tellMarker, JSON.stringify(message));
    },
    configurable: true
  });
})();)JS";

std::string WithProtocolAndTelling(const char* script)
{
    const std::string filled = CScriptLiteral::Fill(script, "BOOK_PROTOCOL", Quire::Viewer::CBookUrl::PROTOCOL);
    return CScriptLiteral::Fill(filled, "TELL_MARKER",
                                CWindowOpenScript::PromptMessage(CWindowOpenScript::EPrompt::Tell));
}

} // namespace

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
    case EPrompt::NewWindow: return wxS("quire-viewer:new-window:") + token;
    case EPrompt::PageScripts: return wxS("quire-viewer:page-scripts:") + token;
    case EPrompt::Tell: return wxS("quire-viewer:tell:") + token;
    case EPrompt::Cookies: return wxS("quire-viewer:cookies:") + token;
    case EPrompt::UserData: return wxS("quire-viewer:user-data:") + token;
    }
    return wxString();
}

wxString CWindowOpenScript::FrameScript()
{
    std::string script = WithProtocolAndTelling(FRAME_SCRIPT);
    script = CScriptLiteral::Fill(script, "MODAL_MARKER", PromptMessage(EPrompt::ModalDialog));
    script = CScriptLiteral::Fill(script, "OPEN_MARKER", PromptMessage(EPrompt::OpenWindow));
    script = CScriptLiteral::Fill(script, "NEW_WINDOW_MARKER", PromptMessage(EPrompt::NewWindow));
    script = CScriptLiteral::Fill(script, "PAGE_SCRIPTS_MARKER", PromptMessage(EPrompt::PageScripts));
    return wxString::FromUTF8(CScriptLiteral::Fill(script, "CLOSED_MARKER", PromptMessage(EPrompt::WindowClosed)));
}

wxString CWindowOpenScript::DialogPageScript(const std::optional<wxString>& argumentsJson,
                                             const std::optional<wxString>& argumentsKey)
{
    std::string script = WithProtocolAndTelling(DIALOG_PAGE_SCRIPT);
    // The arguments arrive as JSON text and are parsed in the page, so no
    // text of the page's becomes script.
    const std::string literal = argumentsJson ? CScriptLiteral::Of(*argumentsJson) : std::string("null");
    script.replace(script.find("ARGUMENTS_JSON"), std::strlen("ARGUMENTS_JSON"), literal);
    const std::string key = argumentsKey ? CScriptLiteral::Of(*argumentsKey) : std::string("null");
    script.replace(script.find("ARGUMENTS_KEY"), std::strlen("ARGUMENTS_KEY"), key);
    return wxString::FromUTF8(script);
}
