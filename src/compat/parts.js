// What brings each part of the layer into a page. The XML document, the media
// players, IE's userData, its text ranges and the Flash player's glue are
// compiled only in a page that reaches for them: a page without them turns
// at the engine's pace. One observer of the elements a page inserts serves
// every part, so that each inserted element costs a look at its name.

// The first that a page touches of each part: members of nodes and XML
// islands, which the part then defines for real.
var XML_MEMBERS = {
  Node: {
    values: ['selectNodes', 'selectSingleNode', 'transformNode', 'transformNodeToObject'],
    accessors: ['xml', 'text'],
  },
  HTMLUnknownElement: {
    values: ['selectNodes', 'selectSingleNode', 'transformNode', 'transformNodeToObject'],
    accessors: ['XMLDocument', 'documentElement'],
  },
};

// IE's userData behaviour, which elements get from a style or addBehavior.
var USERDATA_MEMBERS = {
  HTMLElement: { values: ['load', 'save', 'addBehavior'], accessors: ['expires'] },
};

// IE's selection and its text ranges.
var TEXT_RANGE_MEMBERS = {
  Document: { values: [], accessors: ['selection'] },
};

var FLASH_CLASS_ID = /d27cdb6e-ae6d-11cf-96b8-444553540000/i;
var MOVIE_FILE = /\.swf([?#]|$)/i;

// Whether an element may be one that the media part stands in for; a movie
// is not.
function mayPlayMedia(element) {
  switch (element.nodeName) {
  case 'OBJECT':
    return element.hasAttribute('classid') && !FLASH_CLASS_ID.test(element.getAttribute('classid'));
  case 'EMBED':
    return element.hasAttribute('src') && !MOVIE_FILE.test(element.getAttribute('src'));
  case 'BGSOUND':
    return true;
  case 'IMG':
    return element.hasAttribute('dynsrc');
  default:
    return false;
  }
}

compat.holdsMovie = function (node) {
  return /^(EMBED|OBJECT)$/.test(node.nodeName) || node.querySelector('embed, object') !== null;
};

// A watch of the elements of `tags` in `document`: a function giving those
// it has not given before. It reads the document's live lists of them:
// reading an insertion's nodes would give every node the page inserts a
// script object, which costs more than the rest of the layer. Pages hold few
// of these elements and the lists are looked through at each call, but those
// of `countedTags` (images, of which pages hold many) only when their number
// has changed.
compat.elementWatch = function (document, tags, countedTags) {
  var seen = new WeakSet();
  var lists = tags.map(function (tag) {
    return { list: document.getElementsByTagName(tag), length: -1, always: countedTags.indexOf(tag) < 0 };
  });
  return function () {
    var found = [];
    lists.forEach(function (watched) {
      if (!watched.always && watched.list.length === watched.length) return;
      watched.length = watched.list.length;
      for (var i = 0; i < watched.list.length; i++) {
        var element = watched.list[i];
        if (!seen.has(element)) {
          seen.add(element);
          found.push(element);
        }
      }
    });
    return found;
  };
};

function lookAt(element) {
  // Islands are data: IE showed none of their text. They are hidden as the
  // parser inserts them, before anything is painted; a style sheet would
  // show in document.styleSheets.
  if (element.localName === 'xml') {
    element.hidden = true;
  } else if (mayPlayMedia(element)) {
    compat.needPart('media');
  }
}

// Until its part is in, a member stands in for the part's own. Where the part
// cannot come, the member is as absent as it was in the engine.
function stubMembers(window, members, part) {
  Object.keys(members).forEach(function (type) {
    var prototype = compat.membersOf(window[type]);
    members[type].values.forEach(function (name) {
      compat.defineValue(prototype, name, function () {
        if (!compat.needPart(part)) throw compat.ieError(-2146827850, "Object doesn't support this property or method");
        return this[name].apply(this, arguments);
      });
    });
    members[type].accessors.forEach(function (name) {
      compat.defineAccessor(prototype, name, function () {
        return compat.needPart(part) ? this[name] : undefined;
      }, function (value) {
        if (compat.needPart(part)) {
          this[name] = value;
        } else {
          Object.defineProperty(this, name, { value: value, writable: true, configurable: true, enumerable: true });
        }
      });
    });
  });
}

// createTextRange, which IE gave the body and text fields alone: other
// elements do not bring the part in.
function stubCreateTextRange(window) {
  compat.defineAccessor(compat.membersOf(window.HTMLElement), 'createTextRange', function () {
    if (this !== window.document.body && !/^(INPUT|TEXTAREA)$/.test(this.nodeName)) return undefined;
    return compat.needPart('textRange') ? this.createTextRange : undefined;
  }, function (value) {
    Object.defineProperty(this, 'createTextRange', {
      value: value, writable: true, configurable: true, enumerable: true,
    });
  });
}

compat.onInstall('parts', function (window) {
  var document = window.document;
  var watchers = [];
  var parsed = false;
  // The elements that bring a part in or that the core acts on.
  var newElements = compat.elementWatch(document, ['xml', 'object', 'embed', 'bgsound', 'img'], ['img']);
  // A part's `watcher(parsed)` runs after each batch of insertions, once
  // the parts that the batch needs are in.
  compat.watchInsertions = function (watcher) {
    watchers.push(watcher);
  };
  stubMembers(window, XML_MEMBERS, 'xml');
  stubMembers(window, USERDATA_MEMBERS, 'userdata');
  stubMembers(window, TEXT_RANGE_MEMBERS, 'textRange');
  stubCreateTextRange(window);
  // Observers run before each of the page's scripts while it is parsed, so
  // a part is in place before a script below its element calls it.
  new window.MutationObserver(function () {
    var found = newElements();
    found.forEach(lookAt);
    if (parsed && found.some(compat.holdsMovie)) compat.needPart('player');
    watchers.forEach(function (watcher) { watcher(parsed); });
  }).observe(document, { childList: true, subtree: true });
  document.addEventListener('DOMContentLoaded', function () {
    parsed = true;
    if (compat.holdsMovie(document)) compat.needPart('player');
  });
});
