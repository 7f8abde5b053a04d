/*
 * Builds the scripts that replace window.open, the dialog functions and their arguments and return
 * values in book pages. Two script templates hold placeholder names in capitals, which FrameScript
 * and DialogPageScript fill with literals. The scripts reach the viewer through window.prompt,
 * whose message is a marker from PromptMessage and whose default text carries the data; the page's
 * script stands still until the answer comes. All markers end in one token kept for the whole
 * process, so the text put into a script and the text from a later call agree. The dialog's script
 * relies on a function that the frame script defines.
 */
#include "browser/CWindowOpenScript.h"

#include "address/CBookUrl.h"
#include "browser/CScriptLiteral.h"

#include <cstring>
#include <random>

namespace {

// Leaves web pages alone and runs once per window. The engine's prompt and open are taken before
// page code can replace them. window.open tries in order: a print scheme gives null, an existing
// target is navigated in place, a book or about: address goes to the engine, and other addresses
// get a handle by id. Across a modal link an object goes out as {r: id} and comes back as {o: id},
// so the owner gets its original again and not a proxy of a proxy. Proxies are cached by id, which
// keeps === true for the same remote object.
const char FRAME_SCRIPT[] = R"JS((function () {
  if (window.__quireWindowOpen) return;
  window.__quireWindowOpen = true;
  var bookProtocol = BOOK_PROTOCOL;
  // Web pages keep the engine's own windows.
  if (location.protocol !== bookProtocol) return;
  var tellMarker = TELL_MARKER;
  var pageScriptsMarker = PAGE_SCRIPTS_MARKER;
  var modalMarker = MODAL_MARKER;
  var rpcMarker = RPC_MARKER;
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
  // The JSON text of a value, for the trace.
  function jsonOf(value) {
    try { return JSON.stringify(value); } catch (e) { return undefined; }
  }
  // A modal dialog's page runs in a process of its own while its opener's
  // script waits, yet reaches the values it is given as they are, as in
  // Internet Explorer: each side holds the other's objects through proxies
  // whose every use is a request that the viewer passes to the other side,
  // which is waiting in a prompt and serves it there. Functions called,
  // properties read and written, windows and documents included. Once the
  // dialog has ended, the opener's proxies of its objects fail as IE's did.
  var FREED = "Can't execute code from a freed script";
  function modalLink(sessionId) {
    var refs = [], ids = new Map(), proxies = new Map(), peerIds = new WeakMap();
    var link = {ended: false};
    function encode(value) {
      var type = typeof value;
      if (value === undefined) return {u: 1};
      if (value === null || type === 'boolean' || type === 'number' || type === 'string') return {v: value};
      if (type !== 'object' && type !== 'function') return {v: String(value)};
      if (peerIds.has(value)) return {o: peerIds.get(value)};
      var id = ids.get(value);
      if (id === undefined) {
        id = refs.length;
        refs.push(value);
        ids.set(value, id);
      }
      return {r: id, f: type === 'function', a: Array.isArray(value)};
    }
    function decode(encoded) {
      if (!encoded || encoded.u) return undefined;
      if ('v' in encoded) return encoded.v;
      if ('o' in encoded) return refs[encoded.o];
      if ('l' in encoded) return encoded.l.map(decode);
      if ('m' in encoded) {
        var fields = {};
        Object.keys(encoded.m).forEach(function (key) { fields[key] = decode(encoded.m[key]); });
        return fields;
      }
      if (encoded.freed) return function () { throw new Error(FREED); };
      return proxyOf(encoded);
    }
    function send(message) {
      message.s = sessionId;
      var answer = ask(rpcMarker, JSON.stringify(message));
      return answer === null ? {op: 'end'} : JSON.parse(answer);
    }
    // Waits for the answer to what was sent, serving the other side's
    // requests that come first.
    function exchange(message) {
      var reply = send(message);
      while (reply.op === 'request') reply = send(serve(reply));
      return reply;
    }
    var budget = null;
    function request(message) {
      if (link.ended) throw new Error(FREED);
      if (budget !== null && budget-- <= 0) throw new Error('too large to trace');
      message.op = 'request';
      var reply = exchange(message);
      if (reply.op === 'end') {
        link.ended = true;
        throw new Error(FREED);
      }
      if (reply.op === 'throw') throw new Error(reply.message);
      return reply;
    }
    function serve(message) {
      try {
        var target = refs[message.id], key = message.key;
        switch (message.kind) {
        case 'get': return {op: 'result', value: encode(target[key])};
        case 'set': target[key] = decode(message.value); return {op: 'result', value: {u: 1}};
        case 'has': return {op: 'result', value: {v: key in target}};
        case 'del': return {op: 'result', value: {v: delete target[key]}};
        case 'keys':
          return {op: 'result', keys: Reflect.ownKeys(target).filter(function (k) { return typeof k === 'string'; })};
        case 'desc':
          var own = Reflect.getOwnPropertyDescriptor(target, key);
          return {op: 'result', desc: own ? {value: encode(target[key]), enumerable: own.enumerable} : null};
        case 'call':
          return {op: 'result', value: encode(Reflect.apply(target, decode(message.self), message.args.map(decode)))};
        case 'new': return {op: 'result', value: encode(Reflect.construct(target, message.args.map(decode)))};
        }
        return {op: 'throw', message: 'unknown request'};
      } catch (e) {
        return {op: 'throw', message: String(e && e.message !== undefined ? e.message : e)};
      }
    }
    function proxyOf(encoded) {
      var id = encoded.r;
      if (proxies.has(id)) return proxies.get(id);
      var target = encoded.f ? function () {} : encoded.a ? [] : {};
      var proxy = new Proxy(target, {
        get: function (t, key) {
          if (typeof key === 'symbol') return key === Symbol.iterator && encoded.a ? Array.prototype[Symbol.iterator] : undefined;
          return decode(request({kind: 'get', id: id, key: key}).value);
        },
        set: function (t, key, value) {
          if (typeof key === 'symbol') return false;
          request({kind: 'set', id: id, key: key, value: encode(value)});
          return true;
        },
        has: function (t, key) { return typeof key === 'string' && decode(request({kind: 'has', id: id, key: key}).value); },
        deleteProperty: function (t, key) {
          return typeof key === 'string' && decode(request({kind: 'del', id: id, key: key}).value);
        },
        ownKeys: function (t) {
          var keys = request({kind: 'keys', id: id}).keys;
          Reflect.ownKeys(t).forEach(function (key) {
            if (!Reflect.getOwnPropertyDescriptor(t, key).configurable && keys.indexOf(key) < 0) keys.push(key);
          });
          return keys;
        },
        getOwnPropertyDescriptor: function (t, key) {
          var fixed = Reflect.getOwnPropertyDescriptor(t, key);
          if (fixed && !fixed.configurable) return fixed;
          if (typeof key !== 'string') return undefined;
          var desc = request({kind: 'desc', id: id, key: key}).desc;
          return desc ? {value: decode(desc.value), writable: true, enumerable: desc.enumerable, configurable: true} : undefined;
        },
        defineProperty: function (t, key, desc) {
          if (typeof key !== 'string' || !('value' in desc)) return false;
          request({kind: 'set', id: id, key: key, value: encode(desc.value)});
          return true;
        },
        apply: function (t, self, args) {
          return decode(request({kind: 'call', id: id, self: encode(self), args: args.map(encode)}).value);
        },
        construct: function (t, args) { return decode(request({kind: 'new', id: id, args: args.map(encode)}).value); }
      });
      proxies.set(id, proxy);
      peerIds.set(proxy, id);
      return proxy;
    }
    // A return value outlives the dialog: the opener's own objects return as
    // they are, the dialog's are copied, and its functions are freed.
    function copyOut(value, depth) {
      if (value === undefined || depth > 32) return {u: 1};
      if (value === null || (typeof value !== 'object' && typeof value !== 'function')) return encode(value);
      if (peerIds.has(value)) return {o: peerIds.get(value)};
      if (typeof value === 'function') return {freed: 1};
      if (Array.isArray(value)) return {l: value.map(function (item) { return copyOut(item, depth + 1); })};
      var fields = {};
      Object.keys(value).forEach(function (key) { fields[key] = copyOut(value[key], depth + 1); });
      return {m: fields};
    }
    // The trace's JSON text of a value; without the other side's objects
    // when they hold what JSON cannot (a window) or would take long to read.
    function traceJson(value) {
      budget = 200;
      try {
        return JSON.stringify(value);
      } catch (e) {
        budget = null;
        try {
          return JSON.stringify(value, function (key, item) { return peerIds.has(item) ? undefined : item; });
        } catch (e2) {
          return undefined;
        }
      } finally {
        budget = null;
      }
    }
    link.encode = encode;
    link.decode = decode;
    link.send = send;
    link.serve = serve;
    link.copyOut = function (value) { return copyOut(value, 0); };
    link.traceJson = traceJson;
    return link;
  }
  hidden(window, '__quireModalLink', modalLink);
  window.open = function (url, name, features) {
    var frameName = textOf(name);
    var href = absolute(url);
    // Flash's print actions are addresses of these schemes, which the Flash
    // plug-in took for itself: no window is opened for one.
    if (/^print(asbitmap)?:/i.test(href)) {
      console.warn('Quire compatibility: no window is opened for ' + href);
      return null;
    }
    var target = targetWindow(frameName);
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
  var modalsOpened = 0;
  hidden(window, 'showModalDialog', function (url, dialogArguments, features) {
    var sessionId = ++modalsOpened + '-' + Math.random().toString(36).slice(2);
    var link = modalLink(sessionId);
    var request = {url: absolute(url), features: textOf(features), session: sessionId,
                   argumentsRef: JSON.stringify(link.encode(dialogArguments))};
    var argumentsJson = jsonOf(dialogArguments);
    if (argumentsJson !== undefined) request.arguments = argumentsJson;
    var answer = ask(modalMarker, JSON.stringify(request));
    if (answer === null) return undefined;
    var reply = JSON.parse(answer);
    while (reply.op === 'request') reply = link.send(link.serve(reply));
    link.ended = true;
    return reply.op === 'end' ? link.decode(reply.value) : undefined;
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

// Chooses dialogArguments in a fixed order: the modal session, then the opener's kept value, then
// JSON text, else undefined. The session branch needs __quireModalLink, so the frame script must
// have run first in this window. Setting returnValue sends it at once, since the page may be gone
// when the dialog ends; a later change inside the object is not sent. With a link, {a: 1} goes as
// value {"a":1} for the trace and as ref {"m":{"a":{"v":1}}}, a copy that needs no live dialog.
// Functions of the dialog are marked as freed in that copy.
const char DIALOG_PAGE_SCRIPT[] = R"JS((function () {
  if (location.protocol !== BOOK_PROTOCOL || window.__quireDialogPage) return;
  window.__quireDialogPage = true;
  var tellMarker = TELL_MARKER;
  var ask = window.prompt.bind(window);
  var argumentsJson = ARGUMENTS_JSON;
  var argumentsKey = ARGUMENTS_KEY;
  var session = SESSION;
  var link = null;
  var dialogArguments;
  if (session !== null && window.__quireModalLink) {
    // A modal dialog reaches its opener's values through the viewer.
    link = window.__quireModalLink(session.id);
    dialogArguments = link.decode(JSON.parse(session.argumentsRef));
  } else if (argumentsKey !== null) {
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
      if (link) {
        var json = link.traceJson(value);
        if (json !== undefined) message.value = json;
        message.ref = JSON.stringify(link.copyOut(value));
      } else {
        try { message.value = JSON.stringify(value); } catch (e) {}
      }
      ask(tellMarker, JSON.stringify(message));
    },
    configurable: true
  });
})();)JS";

// Fills the two placeholders that both templates share and returns new text; the caller must fill
// the remaining ones.
std::string WithProtocolAndTelling(const char* script)
{
    // The scripts compare this with location.protocol, which is lower case and ends in a colon, as
    // in "about:". A value without the colon would match no page, and each script would return at
    // once.
    const std::string filled = CScriptLiteral::Fill(script, "BOOK_PROTOCOL", Quire::Viewer::CBookUrl::PROTOCOL);
    return CScriptLiteral::Fill(filled, "TELL_MARKER",
                                CWindowOpenScript::PromptMessage(CWindowOpenScript::EPrompt::Tell));
}

} // namespace

// Joins a text that tells the kind of prompt with the process's token. Equal arguments give equal
// results until the process ends, so a marker already injected can be compared with a fresh call.
wxString CWindowOpenScript::PromptMessage(EPrompt prompt)
{
    // Drawn at the first call and then kept. A new token for each call would leave the markers in
    // scripts already injected without a match.
    static const wxString token = [] {
        std::random_device source;
        wxString drawn;
        // Four draws of at least eight hex digits each; zero padding keeps the width, so a draw of
        // 0x2a adds 0000002a. With 32-bit draws the token has 32 characters.
        for (int i = 0; i < 4; ++i)
            drawn += wxString::Format(wxS("%08x"), static_cast<unsigned>(source()));
        return drawn;
    }();
    // There is no default case, so a compiler can warn when an enumerator is added without a text.
    // The texts must differ, or two kinds of prompt could not be told apart.
    switch (prompt) {
    // Asked once by showModalDialog. The answer is the first request to serve or the end of the
    // dialog; a null answer makes the function return undefined.
    case EPrompt::ModalDialog: return wxS("quire-viewer:modal-dialog:") + token;
    // Asked for addresses that are neither the book's nor about:. The answer becomes the id inside
    // the page's handle, and a null answer makes window.open return null.
    case EPrompt::OpenWindow: return wxS("quire-viewer:open-window:") + token;
    // The handle's closed property counts any answer but "false" as closed, a null answer
    // included.
    case EPrompt::WindowClosed: return wxS("quire-viewer:window-closed:") + token;
    // Asked right before the engine's own open, which is given only the address and the name. The
    // features therefore reach the viewer by this prompt alone, and it must come first.
    case EPrompt::NewWindow: return wxS("quire-viewer:new-window:") + token;
    // Asked only by a top window that has an opener. A null or empty answer is read as {}, which
    // adds no scripts and no style sheets.
    case EPrompt::PageScripts: return wxS("quire-viewer:page-scripts:") + token;
    // Shared by both scripts for one-way messages; they ignore the answer.
    case EPrompt::Tell: return wxS("quire-viewer:tell:") + token;
    // Asked by both ends of a modal link, each prompt carrying one message and returning the other
    // side's next one. A null answer is read as the end, after which requests through that link
    // throw.
    case EPrompt::ModalExchange: return wxS("quire-viewer:modal-exchange:") + token;
    // Neither script above asks this prompt or those below it. They carry the same token, so one
    // draw serves all kinds.
    case EPrompt::Cookies: return wxS("quire-viewer:cookies:") + token;
    case EPrompt::UserData: return wxS("quire-viewer:user-data:") + token;
    case EPrompt::Clipboard: return wxS("quire-viewer:clipboard:") + token;
    case EPrompt::MoviePrint: return wxS("quire-viewer:movie-print:") + token;
    case EPrompt::MessageBox: return wxS("quire-viewer:message-box:") + token;
    case EPrompt::PageExit: return wxS("quire-viewer:page-exit:") + token;
    }
    // Reached only with a value that is no enumerator, as each case returns. Without it control
    // would run off the end, which is undefined behaviour.
    return wxString();
}

// Fills each placeholder of the frame script. A new marker in the template needs a Fill here too:
// left as a bare name it would raise a ReferenceError on book pages before window.open is
// replaced.
wxString CWindowOpenScript::FrameScript()
{
    std::string script = WithProtocolAndTelling(FRAME_SCRIPT);
    script = CScriptLiteral::Fill(script, "MODAL_MARKER", PromptMessage(EPrompt::ModalDialog));
    // Must differ from the marker that starts a dialog, as this one carries on a session. If the
    // dialog reads dialogArguments.name, it sends {op: "request", kind: "get", id: 0, key:
    // "name"}; id 0 is the arguments object, the first one the opener encoded. The opener receives
    // this as the answer to its own waiting prompt, serves it, and sends {op: "result", value: {v:
    // "x"}} through this marker.
    script = CScriptLiteral::Fill(script, "RPC_MARKER", PromptMessage(EPrompt::ModalExchange));
    script = CScriptLiteral::Fill(script, "OPEN_MARKER", PromptMessage(EPrompt::OpenWindow));
    script = CScriptLiteral::Fill(script, "NEW_WINDOW_MARKER", PromptMessage(EPrompt::NewWindow));
    script = CScriptLiteral::Fill(script, "PAGE_SCRIPTS_MARKER", PromptMessage(EPrompt::PageScripts));
    // The text is UTF-8 and is decoded as such; a plain conversion from std::string would follow
    // the current locale.
    return wxString::FromUTF8(CScriptLiteral::Fill(script, "CLOSED_MARKER", PromptMessage(EPrompt::WindowClosed)));
}

// Builds the script for one dialog. An absent argument becomes the bare word null, which the
// script takes as not given. Several may be given together: with a session and JSON text, the
// session wins when the link function is there.
wxString CWindowOpenScript::DialogPageScript(const std::optional<wxString>& argumentsJson,
                                             const std::optional<wxString>& argumentsKey,
                                             const std::optional<CModalSession>& session)
{
    std::string script = WithProtocolAndTelling(DIALOG_PAGE_SCRIPT);
    // The arguments arrive as JSON text and are parsed in the page, so no
    // text of the page's becomes script.
    const std::string literal = argumentsJson ? CScriptLiteral::Of(*argumentsJson) : std::string("null");
    // Absent and null arguments stay apart. No text gives the word null, so dialogArguments is
    // undefined; the JSON text null gives the string "null", which parses to null. If the
    // placeholder were gone from the template, find would return npos and replace would throw
    // std::out_of_range.
    script.replace(script.find("ARGUMENTS_JSON"), std::strlen("ARGUMENTS_JSON"), literal);
    const std::string key = argumentsKey ? CScriptLiteral::Of(*argumentsKey) : std::string("null");
    // The key is the opener's counter as text, "1" for its first modeless dialog. The script looks
    // it up in window.opener and leaves the entry there.
    script.replace(script.find("ARGUMENTS_KEY"), std::strlen("ARGUMENTS_KEY"), key);
    const std::string sessionLiteral = session ? "{id: " + CScriptLiteral::Of(session->m_strId) + ", argumentsRef: "
                                                     + CScriptLiteral::Of(session->m_strArgumentsRef) + "}"
                                               : std::string("null");
    // The argumentsRef stays a string inside this object and is parsed in the page: {"v":5}
    // decodes to 5, while {"r":0,"f":false,"a":false} becomes a proxy of the opener's object 0.
    // The search is case-sensitive, so it passes over the script's own variable session.
    script.replace(script.find("SESSION"), std::strlen("SESSION"), sessionLiteral);
    return wxString::FromUTF8(script);
}
