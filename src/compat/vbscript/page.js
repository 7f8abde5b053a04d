// VBScript in a book page, as IE ran it: <script language="VBScript">
// blocks (inline or a file of the book by `src`) in the order the page
// holds them, as it is parsed (their
// document.write goes where the block stands); Subs named `id_onevent`
// and <script for event> blocks serving the elements' events; event
// attributes and `vbscript:` links written in VBScript. The translator and
// the runtime come with this part.

function isVbScript(script) {
  return /vbscript/i.test(script.getAttribute('language') || '') || /vbscript/i.test(script.getAttribute('type') || '');
}

// MsgBox's buttons as its second argument names them, low bits first.
var BUTTON_SETS = [['ok'], ['ok', 'cancel'], ['abort', 'retry', 'ignore'], ['yes', 'no', 'cancel'], ['yes', 'no'],
                   ['retry', 'cancel']];
var BUTTON_ANSWERS = { ok: 1, cancel: 2, abort: 3, retry: 4, ignore: 5, yes: 6, no: 7 };
var ICONS = { 16: 'error', 32: 'question', 48: 'warning', 64: 'information' };

// A message box through the viewer, which shows IE's buttons; where the
// viewer does not answer, the engine's alert and confirm stand in.
function messageBox(window, text, buttons, title) {
  var set = BUTTON_SETS[buttons & 7] || BUTTON_SETS[0];
  var marker = compat.settings.messageBoxPrompt;
  if (marker) {
    var request = { text: text, title: title, buttons: set, icon: ICONS[buttons & 0x70] || '',
                    defaultButton: Math.min((buttons & 0x300) >> 8, set.length - 1) };
    var answer = compat.prompt(marker, JSON.stringify(request));
    if (Object.prototype.hasOwnProperty.call(BUTTON_ANSWERS, answer)) return BUTTON_ANSWERS[answer];
    // Closed without a button: the box's Cancel, or its only button.
    return set.indexOf('cancel') >= 0 ? BUTTON_ANSWERS.cancel : BUTTON_ANSWERS[set[0]];
  }
  if (set.length === 1) {
    window.alert(text);
    return BUTTON_ANSWERS.ok;
  }
  return BUTTON_ANSWERS[window.confirm(text) ? set[0] : set[set.length - 1]];
}

// Whether an event attribute's text is JavaScript the engine compiles.
function isJavaScript(window, text) {
  try {
    new window.Function('event', text);
    return true;
  } catch (error) {
    return false;
  }
}

compat.onInstall('vbscript', function (window) {
  compat.needPart('vbTranslator');
  compat.needPart('vbRuntime');
  var document = window.document;
  var writes = null; // what the running block wrote, while the page is parsed
  var runtime = compat.vbRuntime(window, {
    messageBox: function (text, buttons, title) { return messageBox(window, text, buttons, title); },
    inputBox: function (prompt, title, value) { return compat.prompt(prompt, value); },
    createObject: function (progId) { return compat.createControl(progId); },
    write: function (target, text) {
      if (writes === null || target !== document) return false;
      writes.push(text);
      return true;
    },
    handler: function (text) {
      var run = handlerOf(text, 'timer');
      return run ? function () { run.call(window); } : function () {};
    },
    warn: compat.warn,
  });

  function where(script) {
    return document.URL + (script && script.id ? '#' + script.id : '');
  }

  // The function a handler's text makes, or null where it cannot be run.
  function handlerOf(text, what) {
    try {
      var translated = compat.vbTranslate(text, runtime.globals, runtime.isBuiltin, true);
      return new window.Function('$vb', '$g', translated.code)(runtime, window);
    } catch (error) {
      compat.warn('VBScript ' + what + ' not run: ' + error.message);
      return null;
    }
  }

  // A handler as IE called it: `this` the element; a Function's False, or
  // the event's returnValue, cancels the default action.
  function listen(target, type, run) {
    target.addEventListener(type, function (event) {
      if (run.call(target, event) === false) event.preventDefault();
    });
  }

  var eventProcedures = []; // [name, id, event type] not yet bound
  function targetNamed(id) {
    var lower = id.toLowerCase();
    if (lower === 'window') return window;
    if (lower === 'document') return document;
    return document.getElementById(id) || document.querySelector('[id="' + id + '" i], [name="' + id + '" i]');
  }
  function bindEventProcedures() {
    eventProcedures = eventProcedures.filter(function (procedure) {
      var target = targetNamed(procedure[1]);
      if (!target) return true;
      listen(target, procedure[2], function () { return runtime.callValue(window[procedure[0]], [], this); });
      return false;
    });
  }

  // A block's file, read as the page waits, as IE did: UTF-8 where it is,
  // else the book's code page.
  function fileText(script) {
    var request = new window.XMLHttpRequest();
    request.open('GET', compat.requireBookUrl(script.src, window), false);
    request.overrideMimeType('text/plain; charset=x-user-defined');
    request.send();
    if (request.status !== 200 && request.status !== 0) throw new Error('status ' + request.status);
    var bytes = Uint8Array.from(request.responseText, function (c) { return c.charCodeAt(0) & 0xff; });
    try {
      return new window.TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch (error) {
      return new window.TextDecoder(compat.settings.textCharset || 'windows-1252').decode(bytes);
    }
  }

  function runBlock(script) {
    var translated;
    try {
      var text = script.hasAttribute('src') ? fileText(script) : script.text;
      translated = compat.vbTranslate(text, runtime.globals, runtime.isBuiltin, false);
    } catch (error) {
      compat.warn('VBScript block not run in ' + where(script) + ': ' + error.message);
      return;
    }
    writes = document.readyState === 'loading' ? [] : null;
    try {
      new window.Function('$vb', '$g', translated.code)(runtime, window);
    } catch (error) {
      compat.warn('VBScript error in ' + where(script) + ': ' + (error && error.message));
    }
    if (writes !== null && writes.length > 0) script.insertAdjacentHTML('afterend', writes.join(''));
    writes = null;
    translated.procedures.forEach(function (name) {
      var match = /^(.+)_(on[a-z]+)$/i.exec(name);
      if (match) eventProcedures.push([name, match[1], match[2].slice(2).toLowerCase()]);
    });
    bindEventProcedures();
  }

  // A block is whole once something follows it, or the page is parsed.
  function isWhole(node) {
    for (var at = node; at; at = at.parentNode) {
      if (at.nextSibling) return true;
    }
    return document.readyState !== 'loading';
  }

  var done = new WeakSet();
  var scripts = document.getElementsByTagName('script');
  function runWholeBlocks() {
    for (var i = 0; i < scripts.length; i++) {
      var script = scripts[i];
      if (done.has(script) || !isVbScript(script)) continue;
      if (!isWhole(script)) return;
      done.add(script);
      if (script.hasAttribute('for') && script.hasAttribute('event')) {
        bindScriptFor(script);
      } else {
        runBlock(script);
      }
    }
  }

  var scriptsFor = []; // [script, handler] whose element is not yet parsed
  function bindScriptFor(script) {
    var event = compat.vbScriptEvent(script.getAttribute('event'));
    if (event === null) return;
    var run = handlerOf(script.text, '<script for> block');
    if (run) scriptsFor.push([script.getAttribute('for').trim(), event, run]);
    bindScriptsFor();
  }
  function bindScriptsFor() {
    scriptsFor = scriptsFor.filter(function (entry) {
      var target = targetNamed(entry[0]);
      if (!target) return true;
      listen(target, entry[1], entry[2]);
      return false;
    });
  }

  // Event attributes in VBScript: marked "vbscript:", on an element whose
  // language is VBScript, or, where the page's first script is VBScript
  // (IE's language for its attributes then), those JavaScript cannot read.
  function takeEventAttributes() {
    var first = document.querySelector('script');
    var pageLanguageIsVb = first !== null && isVbScript(first);
    var elements = document.querySelectorAll('*');
    for (var i = 0; i < elements.length; i++) {
      var element = elements[i];
      var attributes = element.attributes;
      var elementIsVb = /vbscript/i.test(element.getAttribute('language') || '');
      for (var j = 0; j < attributes.length; j++) {
        var name = attributes[j].name;
        if (name.length < 3 || name[0] !== 'o' || name[1] !== 'n') continue;
        var text = attributes[j].value;
        var marked = /^\s*vbscript\s*:/i.test(text);
        if (!marked && !elementIsVb && !(pageLanguageIsVb && !isJavaScript(window, text))) continue;
        var run = handlerOf(text.replace(/^\s*vbscript\s*:/i, ''), name + ' attribute');
        if (run) element[name] = run;
      }
    }
  }

  // A vbscript: link runs its statements in place of navigating.
  document.addEventListener('click', function (event) {
    var link = event.target && event.target.closest ? event.target.closest('a[href]') : null;
    if (!link || event.defaultPrevented) return;
    var href = link.getAttribute('href');
    if (!/^\s*vbscript\s*:/i.test(href)) return;
    event.preventDefault();
    var run = handlerOf(decodeURIComponent(href.replace(/^\s*vbscript\s*:/i, '')), 'address');
    if (run) run.call(link, event);
  });

  runWholeBlocks();
  compat.watchInsertions(runWholeBlocks);
  compat.whenParsed(document, function () {
    runWholeBlocks();
    bindEventProcedures();
    bindScriptsFor();
    takeEventAttributes();
  });
});

// "onclick" or "onclick()" of a <script event> attribute as an event type.
compat.vbScriptEvent = function (text) {
  var match = /^\s*on([a-z]+)\s*(\(\s*\))?\s*$/i.exec(String(text || ''));
  return match ? match[1].toLowerCase() : null;
};
