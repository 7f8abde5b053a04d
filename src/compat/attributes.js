// The document mode that IE 8 chose for a page, and what follows from it for
// an element's attributes. Pages without a doctype ran in IE's quirks mode
// (5), others in IE 8's standards mode (8) or IE 7's (7) as X-UA-Compatible
// asked. In every mode an element's attributes list named those it could
// have with `specified` false, and removeAttribute removed a member that a
// script had set (IE kept both as one); in modes 5 and 7 attributes and
// properties were one: "className" and "htmlFor" named the class and a
// label's target, and an event handler attribute read as its function.

var MODE_CHOICE = /^(?:emulateie)?(\d+)$|^(edge)$/i;

// The mode that an X-UA-Compatible value asks for in a document of
// `quirks` (no or an old doctype), or null where it asks for none IE 8 knew:
// the highest it lists up to 8; an EmulateIE value keeps quirks pages in 5.
compat.askedDocumentMode = function (content, quirks) {
  var chosen = null;
  String(content).split(/[;,]/).forEach(function (item) {
    var pair = /^\s*ie\s*=\s*(\S+)\s*$/i.exec(item);
    var choice = pair && MODE_CHOICE.exec(pair[1]);
    if (!choice) return;
    var mode = choice[2] ? 8 : Math.min(8, Number(choice[1]));
    if (/^emulate/i.test(pair[1]) && quirks) mode = 5;
    if (mode < 7) mode = 5;
    if (chosen === null || mode > chosen) chosen = mode;
  });
  return chosen;
};

var documentModes = new WeakMap(); // a parsed document -> its mode

compat.documentMode = function (document) {
  var known = documentModes.get(document);
  if (known) return known;
  var quirks = document.compatMode === 'BackCompat';
  var meta = document.querySelector('meta[http-equiv="x-ua-compatible" i]');
  var asked = meta ? compat.askedDocumentMode(meta.content, quirks) : null;
  var mode = asked !== null ? asked : quirks ? 5 : 8;
  if (document.readyState !== 'loading') documentModes.set(document, mode);
  return mode;
};

// "function anonymous()\n{\n...\n}": how IE wrote the function it made of an
// event handler attribute, which scripts cut the handler's text out of.
function ieHandlerText(text) {
  return 'function anonymous()\n{\n' + text + '\n}';
}

// The handler an attribute "on..." gave `element`, as IE 7 read it; null
// where it has none.
function handlerOf(element, name, attribute) {
  var handler = element[name];
  if (typeof handler !== 'function') return null;
  if (attribute !== null && !Object.prototype.hasOwnProperty.call(handler, 'toString')) {
    compat.defineValue(handler, 'toString', function toString() { return ieHandlerText(attribute); });
  }
  return handler;
}

// A member that the page's script set on the element itself.
function expandoOf(element, name) {
  var own = Object.getOwnPropertyDescriptor(element, name);
  return own && own.enumerable && own.configurable ? own : null;
}

// An attribute that IE listed though the markup did not give it.
function absentAttribute(name) {
  var attribute = { name: name, nodeName: name, value: '', nodeValue: '', specified: false, nodeType: 2 };
  return Object.freeze(attribute);
}

// The element's attributes, and by name each attribute it could have (its
// property of that name) as IE listed it, unspecified.
function attributesOf(element, map) {
  return new Proxy(map, {
    get: function (target, key) {
      var value = target[key];
      if (typeof value === 'function') return value.bind(target);
      if (value !== undefined || typeof key !== 'string' || !/^[a-z]+$/.test(key)) return value;
      if (key in element && typeof element[key] !== 'function' && typeof element[key] !== 'object') {
        return absentAttribute(key);
      }
      return undefined;
    },
  });
}

compat.onInstall('attributes', function (window) {
  var document = window.document;
  compat.defineAccessor(document, 'documentMode', function () { return compat.documentMode(this); });

  var Element = window.Element.prototype;
  var nativeAttributes = Object.getOwnPropertyDescriptor(Element, 'attributes').get;
  // Names that differ between the modes; others are read alike in each.
  var PROPERTY_NAME = /^(className|htmlFor|on[a-z]+)$/i;
  function oneWithProperties(element, key) {
    return PROPERTY_NAME.test(key) && compat.documentMode(element.ownerDocument) < 8;
  }
  // HTML elements take these in front of the engine's, on the prototype the
  // layer's stand-ins already change, so a frame makes no other. They call
  // what Element's prototype holds at the time, which a part may have
  // wrapped since (propertychange).
  var html = window.HTMLElement.prototype;
  compat.defineValue(html, 'getAttribute', function getAttribute(name) {
    var value = Element.getAttribute.apply(this, arguments);
    var key = String(name);
    if (oneWithProperties(this, key)) {
      if (key === 'className') return this.className;
      if (key === 'htmlFor' && 'htmlFor' in this) return this.htmlFor;
      if (/^on/i.test(key) && key.toLowerCase() in this) return handlerOf(this, key.toLowerCase(), value);
    }
    if (value === null) {
      var expando = expandoOf(this, key);
      if (expando && 'value' in expando) return expando.value;
    }
    return value;
  });
  compat.defineValue(html, 'setAttribute', function setAttribute(name, value) {
    var key = String(name);
    if (oneWithProperties(this, key)) {
      if (key === 'className') return Element.setAttribute.call(this, 'class', value);
      if (key === 'htmlFor' && 'htmlFor' in this) return Element.setAttribute.call(this, 'for', value);
      if (/^on/i.test(key) && typeof value === 'function') {
        this[key.toLowerCase()] = value;
        return undefined;
      }
    }
    return Element.setAttribute.apply(this, arguments);
  });
  compat.defineValue(html, 'removeAttribute', function removeAttribute(name) {
    var key = String(name);
    if (expandoOf(this, key)) delete this[key];
    if (oneWithProperties(this, key)) {
      if (key === 'className') return Element.removeAttribute.call(this, 'class');
      if (key === 'htmlFor' && 'htmlFor' in this) return Element.removeAttribute.call(this, 'for');
    }
    return Element.removeAttribute.apply(this, arguments);
  });
  var lists = new WeakMap(); // element -> its attributes as IE listed them
  compat.defineAccessor(html, 'attributes', function () {
    var list = lists.get(this);
    if (!list) {
      list = attributesOf(this, nativeAttributes.call(this));
      lists.set(this, list);
    }
    return list;
  });
});
