// What brings each part of the layer into a page. What IE gave every page
// but few pages use (its events and the DOM's extras, style, filters and
// transitions, expressions, popups, the window's members, the XML document,
// the media players, userData, text ranges, the Flash player's glue) is
// compiled only in a page that reaches for it: a page turns at the engine's
// pace, each of its frames too. One observer of the elements a page inserts
// serves every part, so that each inserted element costs a look at its name.

// The members that bring each part in, where the part defines them: `window`
// and `document` are those objects, a prototype named so the prototype
// itself, where the part replaces a member of the engine's, and a type's
// name the objects of that type.
var PART_MEMBERS = {
  events: {
    window: { values: ['attachEvent', 'detachEvent'], accessors: ['event'] },
    Document: { values: ['attachEvent', 'detachEvent', 'fireEvent', 'createEventObject'] },
    Element: { values: ['attachEvent', 'detachEvent', 'fireEvent'] },
    'MouseEvent.prototype': { accessors: ['x', 'y'] },
  },
  dom: {
    document: { accessors: ['all'] },
    Document: { values: ['releaseCapture'], accessors: ['parentWindow'] },
    Element: { values: ['setCapture', 'releaseCapture'], accessors: ['all', 'onlosecapture'] },
    Node: { values: ['removeNode', 'replaceNode', 'swapNode'] },
  },
  // A declaration's pixelLeft and a sheet's cssText are reached through an
  // element's style, the document's sheets or a sheet made by script.
  style: {
    document: { accessors: ['styleSheets'] },
    Document: { values: ['createStyleSheet'] },
    Element: { accessors: ['currentStyle'] },
    'HTMLElement.prototype': { accessors: ['style'] },
  },
  // More of IE's DOM, and its propertychange event.
  domExtras: {
    Element: { values: ['applyElement', 'mergeAttributes'], accessors: ['sourceIndex', 'uniqueID', 'onpropertychange'] },
    HTMLElement: { accessors: ['runtimeStyle'] },
    'Element.prototype': { accessors: ['children'] },
  },
  popup: { window: { values: ['createPopup'] } },
  // IE's visual filters and transitions, also brought in by a filter in a
  // style attribute or sheet.
  filters: { Element: { accessors: ['filters'] } },
  window: {
    window: { values: ['navigate'], accessors: ['clipboardData', 'external'] },
    document: { accessors: ['frames'] },
  },
  // An XML island brings the part in as it is parsed, an XML control as it
  // is made; the request's response is an MSXML document too.
  xml: { 'XMLHttpRequest.prototype': { accessors: ['responseXML'] } },
  // IE's userData behaviour, which elements get from a style or addBehavior;
  // a page whose styles give it brings the part in as it is parsed.
  userdata: { HTMLElement: { values: ['addBehavior'] } },
  // IE's selection and its text ranges.
  textRange: { Document: { accessors: ['selection'] } },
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
    if (compat.needPart('xml')) compat.asIsland(element);
  } else if (mayPlayMedia(element)) {
    compat.needPart('media');
  } else if (element.nodeName === 'SCRIPT' && isVbScript(element)) {
    compat.needPart('vbscript');
  }
}

function isVbScript(script) {
  return /vbscript/i.test(script.getAttribute('language') || '') || /vbscript/i.test(script.getAttribute('type') || '');
}

// Until its part is in, a member stands in for the part's own; as the part
// comes, the stand-ins go and the engine's own member of that name (if any)
// is put back for its installer to find (compat.standIn).

// The object that a place other than a type's name stands for.
function objectAt(window, place) {
  if (place === 'window') return window;
  if (place === 'document') return window.document;
  var type = /^(\w+)\.prototype$/.exec(place);
  return type ? window[type[1]].prototype : null;
}

// A page's own member of a name stays its own.
function ownMember(object, name, value) {
  Object.defineProperty(object, name, { value: value, writable: true, configurable: true, enumerable: true });
}

// A window's member reached by its bare name, or called so, has no `this`.
function ownerOf(self, target) {
  return self === undefined || self === null ? target : self;
}

// A member of `target` itself, where the engine may have one of that name.
// Where the part cannot come, a value throws as IE did for a member it
// lacked, and an accessor is the engine's.
function standInOwn(target, name, part, isValue) {
  var engine = Object.getOwnPropertyDescriptor(target, name);
  compat.standIn(part, target, name, engine);
  if (isValue) {
    compat.defineValue(target, name, function () {
      if (!compat.needPart(part)) throw compat.ieError(-2146827850, "Object doesn't support this property or method");
      var self = ownerOf(this, target);
      return self[name].apply(self, arguments);
    });
    return;
  }
  var own = engine || {};
  compat.defineAccessor(target, name, function () {
    var self = ownerOf(this, target);
    if (compat.needPart(part)) return self[name];
    return own.get ? own.get.call(self) : own.value;
  }, function (value) {
    var self = ownerOf(this, target);
    if (compat.needPart(part)) {
      self[name] = value;
    } else if (own.set) {
      own.set.call(self, value);
    } else {
      ownMember(self, name, value);
    }
  });
}

// The members that a part gives the nodes of some types stand in on one
// object, the one behind the prototype of every node: a frame then makes
// none of the types' own objects, nor their prototypes, until a part needs
// them. Reading one brings its part in for a node of those types; for any
// other it is absent.
function standInTyped(holder, name, part, types, window) {
  function isOfTypes(object) {
    return types.some(function (type) { return object instanceof window[type]; });
  }
  compat.standIn(part, holder, name, undefined);
  compat.defineAccessor(holder, name, function () {
    return isOfTypes(this) && compat.needPart(part) ? this[name] : undefined;
  }, function (value) {
    if (isOfTypes(this) && compat.needPart(part)) {
      this[name] = value;
    } else {
      ownMember(this, name, value);
    }
  });
}

function standInMembers(window) {
  var holder = null;
  Object.keys(PART_MEMBERS).forEach(function (part) {
    var places = PART_MEMBERS[part];
    var typed = {}; // member -> the types whose objects get it
    Object.keys(places).forEach(function (place) {
      var target = objectAt(window, place);
      ['values', 'accessors'].forEach(function (kind) {
        (places[place][kind] || []).forEach(function (name) {
          if (target) {
            standInOwn(target, name, part, kind === 'values');
          } else {
            (typed[name] = typed[name] || []).push(place);
          }
        });
      });
    });
    Object.keys(typed).forEach(function (name) {
      if (!holder) holder = compat.membersOf(window.Node);
      standInTyped(holder, name, part, typed[name], window);
    });
  });
  return holder;
}

// The handlers of <script for event> blocks, which the movie and media parts
// raise, come with the events part.
compat.scriptEventHandlers = function (document, id, eventName) {
  return compat.needPart('events') ? compat.scriptEventHandlers(document, id, eventName) : [];
};

// What a parsed page holds that a part serves without being asked: blocks
// for an element's events, IE filters and expressions in style attributes
// and sheets, page transitions, propertychange handlers, key handlers,
// VBScript in links and event attributes, behaviours and bound data.
var PARSED_NEEDS = [
  { part: 'events', selector: 'script[for][event]' },
  { part: 'filters', selector: '[style*="filter" i]' },
  { part: 'domExtras', selector: '[onpropertychange]' },
  { part: 'expressions', selector: '[style*="expression(" i]' },
  {
    part: 'transitions',
    selector: 'meta[http-equiv="page-enter" i], meta[http-equiv="site-enter" i], meta[http-equiv="page-exit" i],'
              + ' meta[http-equiv="site-exit" i]',
  },
  // Key handlers written for IE, which may write event.keyCode.
  { part: 'keyCodes', selector: '[onkeydown*="keycode" i], [onkeypress*="keycode" i]' },
  {
    part: 'vbscript',
    selector: '[language*="vbscript" i], script[type*="vbscript" i], a[href^="vbscript:" i], [onclick^="vbscript:" i]',
  },
  { part: 'behaviors', test: givesBehaviors },
  { part: 'binding', selector: '[datasrc], object[classid*="333c7bc4-460f-11d0-bc04-0080c7055a83" i]' },
  { part: 'userdata', selector: '[style*="#default#userdata" i]' },
];
// Most pages hold none of the elements they name: one look tells.
var ANY_PARSED_NEED = PARSED_NEEDS.filter(function (need) { return need.selector; })
  .map(function (need) { return need.selector; })
  .join(', ');

// What a sheet's text, a <style> block's or a linked sheet's, may hold that
// the engine drops and a part serves: a filter that only IE drew, an
// expression.
var SHEET_NEEDS = [
  {
    part: 'filters',
    pattern: /filter\s*:\s*['"]?\s*(?:progid\s*:|(?:alpha|gray|xray|invert|fliph|flipv|glow|shadow|dropshadow|chroma|mask|wave|light|emboss|engrave|blendtrans|revealtrans)\b)/i,
  },
  { part: 'expressions', pattern: /:\s*expression\s*\(/i },
];

// The text of all the page's sheets, <style> blocks and linked sheets, each
// read once for every part that looks at it.
function allSheetText(document) {
  var owners = compat.sheetOwners(document);
  var text = '';
  for (var i = 0; i < owners.length; i++) text += compat.sheetText(document.defaultView, owners[i]) + '\n';
  return text;
}

// A .htc behaviour in a style attribute or a sheet (the engine keeps no
// property it does not know).
var HTC_BEHAVIOR = /behavior\s*:[^;}]*url\(\s*['"]?[^#'"\s]/i;
function givesBehaviors(document, sheets) {
  return HTC_BEHAVIOR.test(sheets) || document.querySelector('[style*="behavior" i]') !== null;
}

// Whether a rule of the document's sheets gives elements IE's userData
// behaviour.
function sheetsGiveUserData(window, sheets) {
  return /#default#userdata/i.test(sheets)
         && compat.sheetRules(window).some(function (rule) { return /#default#userdata/i.test(rule.declarations); });
}

// createTextRange, which IE gave the body and text fields alone: other
// elements do not bring the part in.
function standInCreateTextRange(holder, window) {
  compat.standIn('textRange', holder, 'createTextRange', undefined);
  compat.defineAccessor(holder, 'createTextRange', function () {
    if (this !== window.document.body && !/^(INPUT|TEXTAREA)$/.test(this.nodeName)) return undefined;
    return compat.needPart('textRange') ? this.createTextRange : undefined;
  }, function (value) {
    ownMember(this, 'createTextRange', value);
  });
}

compat.onInstall('parts', function (window) {
  var document = window.document;
  var watchers = [];
  var parsed = false;
  // The elements that bring a part in or that the core acts on.
  var newElements = compat.elementWatch(document, ['xml', 'object', 'embed', 'bgsound', 'img', 'script'],
                                       ['img', 'script']);
  // A part's `watcher(parsed)` runs after each batch of insertions, once
  // the parts that the batch needs are in.
  compat.watchInsertions = function (watcher) {
    watchers.push(watcher);
  };
  standInCreateTextRange(standInMembers(window), window);
  // Observers run before each of the page's scripts while it is parsed, so
  // a part is in place before a script below its element calls it.
  new window.MutationObserver(function () {
    var found = newElements();
    found.forEach(lookAt);
    if (parsed && found.some(compat.holdsMovie)) compat.needPart('player');
    // An element inserted with an IE filter in its style attribute, as
    // scripts that swap pictures for filtered ones insert them; once the
    // filters are in (they give compat.drawIeFilter), they watch for more.
    if (parsed && !compat.drawIeFilter && document.querySelector('[style*="filter" i]')) compat.needPart('filters');
    watchers.forEach(function (watcher) { watcher(parsed); });
  }).observe(document, { childList: true, subtree: true });
  document.addEventListener('DOMContentLoaded', function () {
    parsed = true;
    if (compat.holdsMovie(document)) compat.needPart('player');
    var marked = document.querySelector(ANY_PARSED_NEED) !== null;
    var sheets = allSheetText(document);
    PARSED_NEEDS.forEach(function (need) {
      if (need.test ? need.test(document, sheets) : marked && document.querySelector(need.selector)) compat.needPart(need.part);
    });
    SHEET_NEEDS.forEach(function (need) {
      if (need.pattern.test(sheets)) compat.needPart(need.part);
    });
    if (sheetsGiveUserData(window, sheets)) compat.needPart('userdata');
  });
});
