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

// The rules of the document's style sheets as their text has them, each as
// its selector and its declarations' text: the engine drops what it does not
// know (IE's behavior and filter), which some parts read. Linked sheets are
// read from the book at the call.
compat.sheetRules = function (window) {
  var rules = [];
  function readRules(text) {
    var rule = /([^{}]+)\{([^}]*)\}/g;
    for (var match = rule.exec(text); match; match = rule.exec(text)) {
      rules.push({ selector: match[1].replace(/\/\*[\s\S]*?\*\//g, '').trim(), declarations: match[2] });
    }
  }
  var sheets = window.document.querySelectorAll('style, link[rel~="stylesheet" i][href]');
  Array.prototype.forEach.call(sheets, function (sheet) {
    if (sheet.localName === 'style') {
      readRules(sheet.textContent);
      return;
    }
    try {
      var request = new window.XMLHttpRequest();
      request.open('GET', sheet.href, false);
      request.send();
      readRules(request.responseText);
    } catch (error) {
      compat.warn('the style sheet ' + sheet.href + ' cannot be read: ' + error);
    }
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
