// IE's userData behaviour: an element styled `behavior:url(#default#userData)`
// (in its style attribute or a style sheet's rule) or given it by
// `addBehavior("#default#userData")` keeps an XML document that `save(name)`
// stores and `load(name)` brings back at a later reading; its getAttribute,
// setAttribute and removeAttribute work on that document's root, as in IE.
// The viewer keeps the documents for the book, each for the pages of the
// folder that saved it, and answers through a prompt at once.

var USERDATA = /^\s*#default#userdata\s*$/i;
var USERDATA_STYLE = /behavior\s*:[^;}]*url\(\s*['"]?#default#userdata['"]?\s*\)/i;

// The selectors of the rules that give the behaviour, read from the style
// sheets' text: the engine drops the property it does not know.
function behaviourSelectors(window) {
  var document = window.document;
  var selectors = [];
  function readRules(text) {
    var rule = /([^{}]+)\{([^}]*)\}/g;
    for (var match = rule.exec(text); match; match = rule.exec(text)) {
      if (USERDATA_STYLE.test(match[2])) selectors.push(match[1].replace(/\/\*[\s\S]*?\*\//g, '').trim());
    }
  }
  Array.prototype.forEach.call(document.querySelectorAll('style, link[rel~="stylesheet" i][href]'), function (sheet) {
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
      compat.warn('userData: the style sheet ' + sheet.href + ' cannot be read: ' + error);
    }
  });
  return selectors;
}

function hasBehaviour(element, selectorsOf) {
  if (USERDATA_STYLE.test(element.getAttribute('style') || '')) return true;
  return selectorsOf().some(function (selector) {
    try {
      return element.matches(selector);
    } catch (error) {
      return false;
    }
  });
}

compat.onInstall('userdata', function (window) {
  var marker = compat.settings.userDataPrompt;
  var ask = compat.prompt;
  var nativeGet = window.Element.prototype.getAttribute;
  var nativeSet = window.Element.prototype.setAttribute;
  var nativeRemove = window.Element.prototype.removeAttribute;
  var selectors = null;
  function selectorsOf() {
    if (!selectors) selectors = behaviourSelectors(window);
    return selectors;
  }
  function folder() {
    var path = window.location.pathname;
    return path.slice(0, path.lastIndexOf('/') + 1);
  }
  function emptyDocument() {
    return new window.DOMParser().parseFromString('<ROOTSTUB/>', 'text/xml');
  }

  // Gives `element` the behaviour's members, once.
  function attach(element) {
    if (Object.prototype.hasOwnProperty.call(element, 'XMLDocument')) return;
    var store = emptyDocument();
    var expires = '';
    compat.defineAccessor(element, 'XMLDocument', function () { return store; });
    compat.defineAccessor(element, 'expires', function () { return expires; }, function (value) {
      expires = String(value);
    });
    compat.defineValue(element, 'getAttribute', function getAttribute(name) {
      return nativeGet.call(store.documentElement, String(name));
    });
    compat.defineValue(element, 'setAttribute', function setAttribute(name, value) {
      nativeSet.call(store.documentElement, String(name), String(value));
    });
    compat.defineValue(element, 'removeAttribute', function removeAttribute(name) {
      nativeRemove.call(store.documentElement, String(name));
    });
    compat.defineValue(element, 'load', function load(name) {
      var xml = marker ? ask(marker, JSON.stringify({ folder: folder(), name: String(name) })) : null;
      var loaded = typeof xml === 'string' ? new window.DOMParser().parseFromString(xml, 'text/xml') : null;
      store = loaded && loaded.documentElement && loaded.documentElement.localName !== 'parsererror' ? loaded
                                                                                                   : emptyDocument();
    });
    compat.defineValue(element, 'save', function save(name) {
      var until = expires ? Date.parse(expires) : NaN;
      var answer = marker ? ask(marker, JSON.stringify({
        folder: folder(),
        name: String(name),
        xml: new window.XMLSerializer().serializeToString(store),
        expires: isNaN(until) ? 0 : Math.floor(until / 1000),
      })) : 'saved';
      if (answer !== 'saved') throw compat.ieError(-2147024784, 'There is not enough storage space to complete this operation.');
    });
  }

  // Until an element shows it has the behaviour, its members are IE's
  // answer for an element without it.
  function first(name) {
    return function () {
      if (!hasBehaviour(this, selectorsOf)) throw compat.ieError(-2146827850, "Object doesn't support this property or method");
      attach(this);
      return this[name].apply(this, arguments);
    };
  }
  var holder = compat.membersOf(window.HTMLElement);
  compat.defineValue(holder, 'load', first('load'));
  compat.defineValue(holder, 'save', first('save'));
  compat.defineValue(holder, 'addBehavior', function addBehavior(url) {
    if (!USERDATA.test(String(url))) return compat.needPart('behaviors') ? compat.attachBehavior(this, String(url)) : 0;
    attach(this);
    return 1;
  });
  compat.defineAccessor(holder, 'expires', function () {
    if (!hasBehaviour(this, selectorsOf)) return undefined;
    attach(this);
    return this.expires;
  }, function (value) {
    if (hasBehaviour(this, selectorsOf)) {
      attach(this);
      this.expires = value;
    } else {
      Object.defineProperty(this, 'expires', { value: value, writable: true, configurable: true, enumerable: true });
    }
  });
});
