// The document as IE gave it: the all collection with tags() and its call
// form, document.parentWindow, removeNode/replaceNode/swapNode and mouse
// capture.

function isIndex(key) {
  return typeof key === 'number' || /^\d+$/.test(key);
}

// IE's all collection over `elementsOf()` (elements in document order): an
// index or a name (id or name attribute) finds elements, by call, by item()
// or as a member; tags() keeps those of one tag. A name that several elements
// carry gives a collection of them. Callable, as in IE, so it is an object
// that tests true: WebKit's own document.all tests false.
compat.allCollection = function (elementsOf) {
  function named(name) {
    return Array.prototype.filter.call(elementsOf(), function (element) {
      if (compat.isMovieFallback && compat.isMovieFallback(element)) return false;
      return element.id === name || (element.getAttribute && element.getAttribute('name') === name);
    });
  }
  function item(key, subIndex) {
    if (key === undefined || key === null) return null;
    if (isIndex(key)) return elementsOf()[Number(key)] || null;
    var found = named(String(key));
    if (subIndex !== undefined) return found[subIndex] || null;
    if (found.length === 0) return null;
    return found.length === 1 ? found[0] : compat.allCollection(function () { return found; });
  }
  var members = {
    item: item,
    namedItem: function (name) { return item(String(name)); },
    tags: function (tagName) {
      var wanted = String(tagName).toUpperCase();
      var tagged = Array.prototype.filter.call(elementsOf(), function (element) {
        return String(element.tagName).toUpperCase() === wanted;
      });
      return compat.allCollection(function () { return tagged; });
    },
    toString: function () { return '[object]'; },
  };
  return new Proxy(function () {}, {
    apply: function (target, self, args) {
      return item(args[0], args[1]);
    },
    get: function (target, key) {
      if (key === Symbol.iterator) {
        return function () { return Array.prototype.slice.call(elementsOf())[Symbol.iterator](); };
      }
      if (typeof key !== 'string') return undefined;
      if (key === 'length') return elementsOf().length;
      if (Object.prototype.hasOwnProperty.call(members, key)) return members[key];
      var found = item(key);
      return found === null ? undefined : found;
    },
    has: function (target, key) {
      return typeof key === 'string'
             && (key === 'length' || Object.prototype.hasOwnProperty.call(members, key) || item(key) !== null);
    },
  });
};

function removeNode(deep) {
  var parent = this.parentNode;
  if (!parent) return this;
  // Without `deep` IE kept the children where the node was.
  if (!deep) {
    while (this.firstChild) parent.insertBefore(this.firstChild, this);
  }
  parent.removeChild(this);
  return this;
}

function replaceNode(replacement) {
  if (this.parentNode) this.parentNode.replaceChild(replacement, this);
  return this;
}

function swapNode(other) {
  if (!this.parentNode || !other.parentNode || other === this) return this;
  var mark = (this.ownerDocument || this).createTextNode('');
  other.parentNode.insertBefore(mark, other);
  this.parentNode.insertBefore(other, this);
  mark.parentNode.replaceChild(this, mark);
  return this;
}

// setCapture sends every mouse event of the window to one element until
// releaseCapture (or the window loses the focus), which fires losecapture.
// Only the user's own events are redirected.
// Events inside the element reach their own targets, as with IE's default.
function installCapture(window) {
  var captured = null;
  function release() {
    var element = captured;
    captured = null;
    if (element) element.dispatchEvent(new window.Event('losecapture'));
  }
  ['mousedown', 'mouseup', 'mousemove', 'click', 'dblclick', 'mouseover', 'mouseout', 'contextmenu'].forEach(
    function (type) {
      window.addEventListener(type, function (event) {
        if (!captured || !event.isTrusted) return;
        if (!captured.isConnected) {
          captured = null;
          return;
        }
        if (event.target instanceof window.Node && captured.contains(event.target)) return;
        event.stopImmediatePropagation();
        if (!captured.dispatchEvent(new window.MouseEvent(event.type, event))) event.preventDefault();
      }, true);
    });
  window.addEventListener('blur', release);

  // The onlosecapture property, which the engine does not know.
  var handlers = new WeakMap(); // element -> {handler, listener}
  compat.defineAccessor(compat.membersOf(window.Element), 'onlosecapture', function () {
    var entry = handlers.get(this);
    return entry ? entry.handler : null;
  }, function (handler) {
    var entry = handlers.get(this);
    if (entry) this.removeEventListener('losecapture', entry.listener);
    handlers.delete(this);
    if (typeof handler !== 'function') return;
    var element = this;
    var listener = function (event) {
      if (handler.call(element, event) === false) event.preventDefault();
    };
    handlers.set(this, { handler: handler, listener: listener });
    this.addEventListener('losecapture', listener);
  });
  compat.defineValue(compat.membersOf(window.Element), 'setCapture', function setCapture() {
    if (captured !== this) release();
    captured = this;
  });
  compat.defineValue(compat.membersOf(window.Element), 'releaseCapture', function releaseCapture() {
    if (captured === this) release();
  });
  compat.defineValue(compat.membersOf(window.Document), 'releaseCapture', function releaseCapture() {
    release();
  });
}

compat.onInstall('dom', function (window) {
  var Document = window.Document;
  var collections = new WeakMap();
  function allOf(root) {
    var collection = collections.get(root);
    if (!collection) {
      var elements = root.getElementsByTagName('*');
      collection = compat.allCollection(function () { return elements; });
      collections.set(root, collection);
    }
    return collection;
  }
  // The page's document replaces the engine's all.
  var document = window.document;
  compat.defineAccessor(document, 'all', function () { return allOf(this); });
  compat.defineAccessor(compat.membersOf(window.Element), 'all', function () { return allOf(this); });
  compat.defineAccessor(compat.membersOf(Document), 'parentWindow', function () { return this.defaultView; });

  var nodes = compat.membersOf(window.Node);
  compat.defineValue(nodes, 'removeNode', removeNode);
  compat.defineValue(nodes, 'replaceNode', replaceNode);
  compat.defineValue(nodes, 'swapNode', swapNode);
  installCapture(window);
});
