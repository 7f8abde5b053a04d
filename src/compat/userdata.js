// IE's userData behaviour: an element styled `behavior:url(#default#userData)`
// (in its style attribute or a style sheet's rule) or given it by
// `addBehavior("#default#userData")` keeps an XML document that `save(name)`
// stores and `load(name)` brings back at a later reading; its getAttribute,
// setAttribute and removeAttribute work on that document's root, as in IE.
// The viewer keeps the documents for the book, each for the pages of the
// folder that saved it, and answers through a prompt at once.

var USERDATA = /^\s*#default#userdata\s*$/i;
var USERDATA_STYLE = /behavior\s*:[^;}]*url\(\s*['"]?#default#userdata['"]?\s*\)/i;

compat.onInstall('userdata', function (window) {
  var marker = compat.settings.userDataPrompt;
  var ask = compat.prompt;
  var nativeGet = window.Element.prototype.getAttribute;
  var nativeSet = window.Element.prototype.setAttribute;
  var nativeRemove = window.Element.prototype.removeAttribute;
  var rules = null;
  function rulesOf() {
    if (!rules) {
      rules = compat.sheetRules(window).filter(function (rule) { return USERDATA_STYLE.test(rule.declarations); });
    }
    return rules;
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
    // The store is an MSXML document, as in IE, once a page reads it.
    compat.defineAccessor(element, 'XMLDocument', function () {
      return compat.needPart('xml') ? compat.msxmlOf(store) : store;
    });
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

  // IE gave load, save and expires only to the elements with the
  // behaviour, so that a page's feature tests (`'load' in element`,
  // `element[type]`) answer for the others as they did there; every element
  // had addBehavior.
  // Elements get the members as they are inserted, by their style attribute;
  // by the sheets' rules once the document is parsed and its sheets are in.
  function attachStyled(parsed) {
    var document = window.document;
    var styled = document.querySelectorAll('[style*="userdata" i]');
    for (var i = 0; i < styled.length; i++) {
      if (USERDATA_STYLE.test(styled[i].getAttribute('style'))) attach(styled[i]);
    }
    if (!parsed) return;
    rulesOf().forEach(function (rule) {
      try {
        Array.prototype.forEach.call(document.querySelectorAll(rule.selector), attach);
      } catch (error) {
        compat.warn('userData: the selector ' + rule.selector + ' cannot be read');
      }
    });
  }
  attachStyled(false);
  compat.whenParsed(window.document, function () { attachStyled(true); });
  compat.watchInsertions(attachStyled);
  compat.defineValue(compat.membersOf(window.HTMLElement), 'addBehavior', function addBehavior(url) {
    if (!USERDATA.test(String(url))) return compat.needPart('behaviors') ? compat.attachBehavior(this, String(url)) : 0;
    attach(this);
    return 1;
  });
});
