// The window as IE gave it to the book's pages: document.frames by name or
// index, window.navigate, window.external's favourites and its siblings, and
// window.clipboardData on the desktop's clipboard. Each object is made when a
// page first asks for it.

// IE's document.frames: the window's frames, called with a name or an
// index, or read as members.
compat.framesCollection = function (window) {
  function item(key) {
    if (key === undefined || key === null) return null;
    var frame = window.frames[typeof key === 'number' ? key : String(key)];
    // A name may be any member of the window: only its own frames answer.
    return frame && frame !== window && frame.window === frame && frame.parent === window ? frame : null;
  }
  return new Proxy(function () {}, {
    apply: function (target, self, args) {
      return item(args[0]);
    },
    get: function (target, key) {
      if (typeof key !== 'string') return undefined;
      if (key === 'length') return window.frames.length;
      if (key === 'item') return item;
      var found = item(key);
      return found === null ? undefined : found;
    },
    has: function (target, key) {
      return typeof key === 'string' && (key === 'length' || key === 'item' || item(key) !== null);
    },
  });
};

// What IE's window.external did for a page outside a favourites' or
// channels' window: each asks the reader's browser for something this viewer
// has no place for, so it answers as IE did when the reader declined, and
// says on the console what the page asked. IE found them by any letter case.
var EXTERNAL_ANSWERS = {
  addfavorite: undefined,
  addchannel: undefined,
  adddesktopcomponent: undefined,
  addsearchprovider: undefined,
  autocompletesaveform: undefined,
  autoscan: undefined,
  importexportfavorites: undefined,
  navigateandfind: undefined,
  showbrowserui: undefined,
  issubscribed: false,
  issearchproviderinstalled: 0,
};

compat.externalObject = function () {
  var made = {}; // by the name the page used
  return new Proxy({}, {
    get: function (target, key) {
      if (typeof key !== 'string') return undefined;
      var name = key.toLowerCase();
      if (!Object.prototype.hasOwnProperty.call(EXTERNAL_ANSWERS, name)) return undefined;
      if (!made[key]) {
        made[key] = function () {
          var asked = Array.prototype.map.call(arguments, function (argument) { return JSON.stringify(argument); });
          compat.warn('window.external.' + key + '(' + asked.join(', ') + ') asked of a viewer without one');
          return EXTERNAL_ANSWERS[name];
        };
      }
      return made[key];
    },
    has: function (target, key) {
      return typeof key === 'string' && Object.prototype.hasOwnProperty.call(EXTERNAL_ANSWERS, key.toLowerCase());
    },
  });
};

// IE's clipboardData knew two formats: "Text" and "URL", the latter kept as
// text.
function isClipboardFormat(format) {
  return /^(text|url)$/i.test(String(format));
}

// window.clipboardData: the desktop's clipboard, which the viewer reads and
// writes while the page waits, through `ask(request)`.
compat.clipboardObject = function (ask) {
  var clipboard = {};
  compat.defineValue(clipboard, 'setData', function setData(format, data) {
    if (!isClipboardFormat(format)) return false;
    return ask({ text: String(data) }) === 'set';
  });
  compat.defineValue(clipboard, 'getData', function getData(format) {
    if (!isClipboardFormat(format)) return null;
    var text = ask({});
    return typeof text === 'string' ? text : null;
  });
  compat.defineValue(clipboard, 'clearData', function clearData(format) {
    if (format === undefined || isClipboardFormat(format)) return ask({ text: '' }) === 'set';
    return false;
  });
  return clipboard;
};

compat.onInstall('window', function (window) {
  // A page's global of one of these names takes the place of IE's member.
  function ownValue(name) {
    return function (value) {
      Object.defineProperty(window, name, { value: value, writable: true, configurable: true, enumerable: true });
    };
  }
  var frames = null;
  compat.defineAccessor(window.document, 'frames', function () {
    if (!frames) frames = compat.framesCollection(window);
    return frames;
  });
  compat.defineValue(window, 'navigate', function navigate(url) {
    window.location.assign(String(url));
  });
  var marker = compat.settings.clipboardPrompt;
  var clipboard = null;
  compat.defineAccessor(window, 'clipboardData', function () {
    if (!clipboard) {
      clipboard = compat.clipboardObject(function (request) {
        if (!marker) return null;
        return compat.prompt(marker, JSON.stringify(request));
      });
    }
    return clipboard;
  }, ownValue('clipboardData'));
  // An element the page names "external" is the page's own, as it was in the
  // engine.
  var external = null;
  compat.defineAccessor(window, 'external', function () {
    var named = window.document.getElementById('external');
    if (named) return named;
    if (!external) external = compat.externalObject();
    return external;
  }, ownValue('external'));
});
