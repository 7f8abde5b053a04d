// More of IE's DOM: an element's sourceIndex and uniqueID, applyElement,
// mergeAttributes, runtimeStyle, children called as IE's collections were,
// and the propertychange event with
// event.propertyName for attributes, a field's value and checked, and style.

// The element's place in the document's order, as document.all numbers it;
// -1 for one outside the document.
compat.sourceIndexOf = function (element) {
  var document = element.ownerDocument;
  if (!document || !element.isConnected) return -1;
  return Array.prototype.indexOf.call(document.getElementsByTagName('*'), element);
};

// applyElement: `wrapper` goes round the element ("outside", the default)
// or round its children ("inside").
compat.applyElement = function (element, wrapper, where) {
  if (String(where || 'outside').toLowerCase() === 'inside') {
    while (element.firstChild) wrapper.appendChild(element.firstChild);
    element.appendChild(wrapper);
  } else if (element.parentNode) {
    element.parentNode.replaceChild(wrapper, element);
    wrapper.appendChild(element);
  }
  return wrapper;
};

// mergeAttributes: the attributes of `source` copied on, its id and name
// only when `preserve` is false; the events IE wired through attributes
// come with them.
compat.mergeAttributes = function (element, source, preserve) {
  var keep = preserve === undefined || !!preserve;
  Array.prototype.forEach.call(source.attributes || [], function (attribute) {
    if (keep && /^(id|name)$/i.test(attribute.name)) return;
    element.setAttribute(attribute.name, attribute.value);
  });
};

// An element's children as IE gave them, which pages also call:
// children(i), children("name") and children("name", i); a name that several
// children carry gives a collection of them. Everything else is the engine's
// live collection's: its members, its keys, its prototype and its name in
// Object.prototype.toString, so the era's libraries' type tests (jQuery's
// isFunction and makeArray, Prototype's $A) take it for a collection, as
// they did in IE. Only `typeof` tells it is callable, as it did of Safari's
// callable node lists, which those libraries were written to meet.
compat.callableChildren = function (collection) {
  function item(key, subIndex) {
    if (key === undefined || key === null) return null;
    if (typeof key === 'number' || /^\d+$/.test(key)) return collection[Number(key)] || null;
    var name = String(key);
    var found = Array.prototype.filter.call(collection, function (element) {
      return element.id === name || element.getAttribute('name') === name;
    });
    if (subIndex !== undefined) return found[subIndex] || null;
    if (found.length === 0) return null;
    return found.length === 1 ? found[0] : compat.allCollection(function () { return found; });
  }
  var bound = { item: item }; // the collection's methods, called on the collection itself
  // A bound function has no own `prototype`, so the keys are the collection's.
  return new Proxy(function () {}.bind(null), {
    apply: function (target, self, args) { return item(args[0], args[1]); },
    get: function (target, key) {
      if (Object.prototype.hasOwnProperty.call(bound, key)) return bound[key];
      var value = collection[key];
      if (typeof value !== 'function') return value;
      bound[key] = value.bind(collection);
      return bound[key];
    },
    set: function (target, key, value) {
      collection[key] = value;
      return true;
    },
    has: function (target, key) { return key in collection; },
    ownKeys: function () { return Reflect.ownKeys(collection); },
    getOwnPropertyDescriptor: function (target, key) { return Reflect.getOwnPropertyDescriptor(collection, key); },
    getPrototypeOf: function () { return Object.getPrototypeOf(collection); },
  });
};

// The name IE gave propertychange for a change of the style attribute's
// property `name` ("style.backgroundColor").
compat.stylePropertyName = function (name) {
  return 'style.' + String(name).replace(/-([a-z])/g, function (all, letter) { return letter.toUpperCase(); });
};

compat.onInstall('domExtras', function (window) {
  var document = window.document;
  var elements = compat.membersOf(window.Element);
  compat.defineAccessor(elements, 'sourceIndex', function () { return compat.sourceIndexOf(this); });

  var ids = new WeakMap();
  var lastId = 0;
  compat.defineAccessor(elements, 'uniqueID', function () {
    if (!ids.has(this)) ids.set(this, 'ms__id' + ++lastId);
    return ids.get(this);
  });
  compat.defineValue(elements, 'applyElement', function applyElement(wrapper, where) {
    return compat.applyElement(this, wrapper, where);
  });
  compat.defineValue(elements, 'mergeAttributes', function mergeAttributes(source, preserve) {
    compat.mergeAttributes(this, source, preserve);
  });

  // The engine's own children is on the prototype itself, which the part
  // replaces there; each element keeps one callable collection.
  var engineChildren = Object.getOwnPropertyDescriptor(window.Element.prototype, 'children');
  var childLists = new WeakMap();
  compat.defineAccessor(window.Element.prototype, 'children', function () {
    var children = childLists.get(this);
    if (!children) {
      children = compat.callableChildren(engineChildren.get.call(this));
      childLists.set(this, children);
    }
    return children;
  });

  // runtimeStyle: what a script sets there outranks the element's style and
  // its sheets, and reads back only what was set there. The engine's
  // animations outrank them as well: one held at its end carries the values.
  var runtimeStyles = new WeakMap();
  compat.defineAccessor(compat.membersOf(window.HTMLElement), 'runtimeStyle', function () {
    var element = this;
    var runtime = runtimeStyles.get(element);
    if (runtime) return runtime;
    var set = {};
    var held = null;
    function hold() {
      if (held) held.cancel();
      held = Object.keys(set).length > 0 ? element.animate([set, set], { duration: 1, fill: 'forwards' }) : null;
    }
    runtime = new Proxy(set, {
      get: function (target, key) {
        if (typeof key !== 'string') return undefined;
        var name = key === 'styleFloat' ? 'cssFloat' : key;
        return Object.prototype.hasOwnProperty.call(set, name) ? set[name] : '';
      },
      set: function (target, key, value) {
        if (typeof key !== 'string') return true;
        var name = key === 'styleFloat' ? 'cssFloat' : key;
        var text = value === null || value === undefined ? '' : String(value);
        if (text === '') {
          delete set[name];
        } else {
          set[name] = text;
        }
        hold();
        return true;
      },
    });
    runtimeStyles.set(element, runtime);
    return runtime;
  });

  installPropertyChange(window, document);
});

// propertychange: fired as IE did, at once, for the element's attributes
// (changed by script), a field's value and checked (typed or set), and its
// style, to the onpropertychange attribute or property and to listeners.
function installPropertyChange(window, document) {
  var handlers = new WeakMap(); // element -> the onpropertychange function
  var firing = new WeakSet();

  function handlerOf(element) {
    if (handlers.has(element)) return handlers.get(element);
    var text = element.getAttribute && element.getAttribute('onpropertychange');
    return text ? new window.Function('event', text) : null;
  }

  function fire(element, propertyName) {
    if (firing.has(element)) return;
    var handler = handlerOf(element);
    var event = new window.Event('propertychange');
    compat.defineValue(event, 'propertyName', propertyName);
    var listener = handler ? function (e) { handler.call(element, e); } : null;
    firing.add(element);
    if (listener) element.addEventListener('propertychange', listener);
    try {
      element.dispatchEvent(event);
    } finally {
      if (listener) element.removeEventListener('propertychange', listener);
      firing.delete(element);
    }
  }
  compat.firePropertyChange = fire;

  compat.defineAccessor(compat.membersOf(window.Element), 'onpropertychange', function () {
    return handlers.has(this) ? handlers.get(this) : null;
  }, function (handler) {
    if (typeof handler === 'function') {
      handlers.set(this, handler);
    } else {
      handlers.delete(this);
    }
  });

  // Attributes set by script. The engine's own members are on the
  // prototype itself, so the part replaces them there.
  ['setAttribute', 'removeAttribute'].forEach(function (name) {
    var engine = window.Element.prototype[name];
    compat.defineValue(window.Element.prototype, name, function (attribute) {
      var result = engine.apply(this, arguments);
      if (!/^on/i.test(String(attribute))) fire(this, String(attribute));
      return result;
    });
  });

  // A field's value and checked, set by script or by the reader.
  [[window.HTMLInputElement, 'value'], [window.HTMLTextAreaElement, 'value'], [window.HTMLSelectElement, 'value'],
   [window.HTMLInputElement, 'checked']].forEach(function (entry) {
    var prototype = entry[0].prototype;
    var native = Object.getOwnPropertyDescriptor(prototype, entry[1]);
    compat.defineAccessor(prototype, entry[1], native.get, function (value) {
      var before = native.get.call(this);
      native.set.call(this, value);
      if (native.get.call(this) !== before) fire(this, entry[1]);
    });
  });
  document.addEventListener('input', function (event) {
    var target = event.target;
    if (target instanceof window.HTMLInputElement && /^(checkbox|radio)$/.test(target.type)) return;
    if ('value' in target) fire(target, 'value');
  }, true);
  document.addEventListener('change', function (event) {
    var target = event.target;
    if (target instanceof window.HTMLInputElement && /^(checkbox|radio)$/.test(target.type)) fire(target, 'checked');
  }, true);

  // Style changes, for the elements that listen.
  var styles = new window.MutationObserver(function (records) {
    records.forEach(function (record) {
      var element = record.target;
      var before = {};
      String(record.oldValue || '').split(';').forEach(function (part) {
        var pair = part.split(':');
        if (pair.length > 1) before[pair[0].trim().toLowerCase()] = pair.slice(1).join(':').trim();
      });
      for (var i = 0; i < element.style.length; i++) {
        var name = element.style[i];
        if (before[name] !== element.style.getPropertyValue(name)) fire(element, compat.stylePropertyName(name));
        delete before[name];
      }
      Object.keys(before).forEach(function (name) { fire(element, compat.stylePropertyName(name)); });
    });
  });
  styles.observe(document, { attributes: true, attributeFilter: ['style'], attributeOldValue: true, subtree: true });
}
