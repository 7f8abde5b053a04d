// The compatibility layer gives the book's own pages what Internet Explorer
// 6-8 gave them and WebKit lacks. Pages of any other scheme (a web page in a
// popup) keep the engine exactly as it is.
if (location.protocol !== 'quire-book:') return;

// What the files of the layer share. Each file adds its functions and an
// installer; run.js installs those of the core once every file is read, and
// a part's installer runs as the part is brought in.
var compat = {
  settings: settings,
  installers: [],
};

compat.onInstall = function (name, install) {
  compat.installers.push({ name: name, install: install });
};

// Installs one concern into this frame. One that fails leaves the others in
// place and says why on the console.
compat.runInstaller = function (installer) {
  try {
    installer.install(window);
  } catch (error) {
    compat.warn(installer.name + ' not installed: ' + error);
  }
};

// The parts of the layer that most pages never use, as source texts that the
// bundle puts here; each is compiled and installed in the frame where a page
// first reaches for it (parts.js).
compat.parts = {};
var partsIn = {};

// The stand-ins of each part's members until it comes (parts.js): where each
// stands, and the engine's own member it took the place of, if any.
var standIns = {}; // part -> [[object, name, the engine's member or undefined]]
compat.standIn = function (part, object, name, engine) {
  (standIns[part] = standIns[part] || []).push([object, name, engine]);
};

// Brings in the part `name`, once; whether it is in. Its installers find the
// engine's members as they were before the stand-ins.
compat.needPart = function (name) {
  if (partsIn[name]) return true;
  var source = compat.parts[name];
  if (typeof source !== 'string') return false;
  partsIn[name] = true;
  (standIns[name] || []).forEach(function (member) {
    if (member[2]) {
      Object.defineProperty(member[0], member[1], member[2]);
    } else {
      delete member[0][member[1]];
    }
  });
  var first = compat.installers.length;
  new Function('compat', 'settings', source)(compat, settings);
  compat.installers.slice(first).forEach(compat.runInstaller);
  return true;
};

// The engine's prompt, through which the viewer answers the page at once,
// taken before any script of the page can give the window one of its own.
var enginePrompt = window.prompt;
compat.prompt = function (message, request) {
  return enginePrompt.call(window, message, request);
};

// Runs `act` once the document is parsed: now, where it already is (a part
// that comes late).
compat.whenParsed = function (document, act) {
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', act);
  } else {
    act();
  }
};

// Members IE had are not enumerable, so a for...in loop over an element or
// the navigator sees what it saw in IE.
compat.defineValue = function (target, name, value) {
  Object.defineProperty(target, name, { value: value, writable: true, configurable: true, enumerable: false });
};

compat.defineAccessor = function (target, name, get, set) {
  Object.defineProperty(target, name, { get: get, set: set, configurable: true, enumerable: false });
};

// Where IE's members of a DOM type go that the engine lacks: an object put
// right behind the type's prototype, which the type's objects inherit from.
// The engine makes every member of a DOM prototype at once when a script
// adds one; for the document's and the style declaration's prototypes that
// is hundreds, in every frame. Members that replace one of the engine's are
// given to the object itself (the document, the navigator) instead.
var holders = new WeakMap(); // prototype -> its holder
compat.membersOf = function (type) {
  var prototype = type.prototype;
  var holder = holders.get(prototype);
  if (!holder) {
    holder = Object.create(Object.getPrototypeOf(prototype));
    Object.setPrototypeOf(prototype, holder);
    holders.set(prototype, holder);
  }
  return holder;
};

// An error as IE's script engine raised it: pages read `number` and
// `description` as well as `message`.
compat.ieError = function (number, description) {
  var error = new Error(description);
  compat.defineValue(error, 'number', number);
  compat.defineValue(error, 'description', description);
  return error;
};

// The place just past the bracket (`close`) that closes the one (`open`)
// before `from` in `text`, past brackets nested in it and any in strings; -1
// where none does.
compat.pastClosing = function (text, from, open, close) {
  var depth = 1;
  var quote = null;
  for (var at = from; at < text.length; at++) {
    var c = text[at];
    if (quote) {
      if (c === quote) quote = null;
    } else if (c === '"' || c === "'") {
      quote = c;
    } else if (c === open) {
      depth++;
    } else if (c === close && --depth === 0) {
      return at + 1;
    }
  }
  return -1;
};

// The style rules of a sheet's text, in their order: each its selector, its
// declarations' text and the media it applies to ('' for all), those of
// @media blocks among them. Blocks end at the brace that closes them, past
// braces in strings and in expressions' script.
compat.cssTextRules = function (text, media) {
  var rules = [];
  var plain = String(text).replace(/\/\*[\s\S]*?\*\//g, '');
  var at = 0;
  while (at < plain.length) {
    var open = plain.indexOf('{', at);
    if (open < 0) break;
    // A block the text leaves open ends with it.
    var end = compat.pastClosing(plain, open + 1, '{', '}');
    if (end < 0) end = plain.length + 1;
    var selector = plain.slice(at, open).replace(/^[\s;]*(@(charset|import|namespace)[^;]*;\s*)*/i, '').trim();
    var body = plain.slice(open + 1, end - 1);
    var block = /^@media\s+([^{]*)$/i.exec(selector);
    if (block) {
      var condition = block[1].trim();
      rules = rules.concat(compat.cssTextRules(body, media ? media + ' and ' + condition : condition));
    } else if (selector.charAt(0) !== '@') {
      rules.push({ selector: selector, declarations: body, media: media || '' });
    }
    at = end;
  }
  return rules;
};

// The text of a sheet's owner: a <style> block's own, a linked sheet's read
// from the book once for the page however many parts read it.
var sheetTexts = new WeakMap(); // <link> -> {href, text}
compat.sheetText = function (window, owner) {
  if (owner.localName === 'style') return owner.textContent;
  var kept = sheetTexts.get(owner);
  if (kept && kept.href === owner.href) return kept.text;
  var text = '';
  try {
    var request = new window.XMLHttpRequest();
    request.open('GET', owner.href, false);
    request.send();
    text = request.responseText;
  } catch (error) {
    compat.warn('the style sheet ' + owner.href + ' cannot be read: ' + error);
  }
  sheetTexts.set(owner, { href: owner.href, text: text });
  return text;
};

// The owners of the document's style sheets: <style> blocks and linked sheets.
compat.sheetOwners = function (document) {
  return document.querySelectorAll('style, link[rel~="stylesheet" i][href]');
};

// The rules of the document's style sheets as their text has them
// (compat.cssTextRules): the engine drops what it does not know (IE's
// behavior and filter), which some parts read.
compat.sheetRules = function (window) {
  var rules = [];
  Array.prototype.forEach.call(compat.sheetOwners(window.document), function (owner) {
    rules = rules.concat(compat.cssTextRules(compat.sheetText(window, owner)));
  });
  return rules;
};

// Whether `element` matches `selector`; a selector the engine cannot read
// matches nothing.
compat.matchesSelector = function (element, selector) {
  try {
    return element.matches(selector);
  } catch (error) {
    return false;
  }
};

// What the layer could not give a page goes to the console, which the
// viewer writes out when it traces: that is how a book that needs more is
// diagnosed.
compat.warn = function (text) {
  if (typeof console !== 'undefined') console.warn('Quire compatibility: ' + text);
};
