// XML as MSXML gave it to IE pages: DOMDocument objects with async, load
// (book files), loadXML, parseError and properties; selectNodes and
// selectSingleNode in XPath or in the older XSL Patterns; .xml and .text on
// the nodes of XML documents; transformNode and transformNodeToObject through
// the engine's XSLT processor; XMLHTTP's responseXML; and XML data islands
// (<xml id src> and inline) with their XMLDocument. The documents are the
// engine's own XML documents with these members added.

var XML_NAMESPACE = 'http://www.w3.org/XML/1998/namespace';
var XHTML_NAMESPACE = 'http://www.w3.org/1999/xhtml';
var XSL_NAMESPACE = 'http://www.w3.org/1999/XSL/Transform';

// MSXML's codes; pages compare them with 0 or show the reason.
var NOT_WELL_FORMED = -1072896659;
var NOT_FOUND = -2146697210;
var ACCESS_DENIED = -2147024891;

compat.parseError = function (errorCode, reason, line, linepos, url) {
  return { errorCode: errorCode, reason: reason, line: line, linepos: linepos, srcText: '', url: url || '', filepos: 0 };
};

// The parse error that the engine's parser message describes ("error on line
// 2 at column 7: Opening and ending tag mismatch: ...").
compat.parseErrorOf = function (message, url) {
  var match = /line (\d+) at column (\d+):\s*([^\n]*)/.exec(String(message));
  return match ? compat.parseError(NOT_WELL_FORMED, match[3].trim(), Number(match[1]), Number(match[2]), url)
               : compat.parseError(NOT_WELL_FORMED, String(message).trim(), 0, 0, url);
};

var XSL_OPERATORS = { eq: '=', ne: '!=', lt: '<', le: '<=', gt: '>', ge: '>=', and: 'and', or: 'or' };

// An XSL Patterns query as XPath: its indexes count from 0 ("item[0]" is
// the first item), end() is the last, index() the position from 0, and
// $eq$-style operators are XPath's. Text in quotes stays as it is.
compat.xslPatternToXPath = function (pattern) {
  var text = String(pattern);
  var out = '';
  var quote = null;
  for (var i = 0; i < text.length; i++) {
    var c = text[i];
    if (quote) {
      out += c;
      if (c === quote) quote = null;
      continue;
    }
    if (c === '"' || c === "'") {
      quote = c;
      out += c;
      continue;
    }
    var rest = text.slice(i);
    var startsName = !/[\w.:-]$/.test(out);
    var match;
    if ((match = /^\[\s*(\d+)\s*\]/.exec(rest))) {
      out += '[' + (Number(match[1]) + 1) + ']';
    } else if (startsName && (match = /^end\s*\(\s*\)/.exec(rest))) {
      out += 'position()=last()';
    } else if (startsName && (match = /^index\s*\(\s*\)/.exec(rest))) {
      out += '(position()-1)';
    } else if ((match = /^\$(eq|ne|lt|le|gt|ge|and|or)\$/i.exec(rest))) {
      out += ' ' + XSL_OPERATORS[match[1].toLowerCase()] + ' ';
    } else {
      out += c;
      continue;
    }
    i += match[0].length - 1;
  }
  return out;
};

// The prefixes of a SelectionNamespaces value ("xmlns:a='urn:a' ...").
compat.parseSelectionNamespaces = function (text) {
  var namespaces = {};
  var pattern = /xmlns:([\w.-]+)\s*=\s*(["'])(.*?)\2/g;
  var match;
  while ((match = pattern.exec(String(text)))) namespaces[match[1]] = match[3];
  return namespaces;
};

// MSXML's node list: indexes, length, item(), and the nextNode()/reset()
// walk.
compat.nodeList = function (nodes) {
  var list = Array.prototype.slice.call(nodes);
  var next = 0;
  compat.defineValue(list, 'item', function item(index) { return list[index] || null; });
  compat.defineValue(list, 'nextNode', function nextNode() { return next < list.length ? list[next++] : null; });
  compat.defineValue(list, 'reset', function reset() { next = 0; });
  return list;
};

// The inline XML data islands of a page's source, by id (lower case) and in
// order. Islands that scripts write are not in the source.
compat.islandSources = function (html) {
  var text = String(html).replace(/<script\b[\s\S]*?<\/script\s*>/gi, '');
  var islands = { byId: {}, inOrder: [] };
  var pattern = /<xml(?=[\s>])([^>]*)>([\s\S]*?)<\/xml\s*>/gi;
  var match;
  while ((match = pattern.exec(text))) {
    var id = /(?:^|\s)id\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+))/i.exec(match[1]);
    islands.inOrder.push(match[2]);
    if (id) islands.byId[(id[1] || id[2] || id[3] || '').toLowerCase()] = match[2];
  }
  return islands;
};

var states = new WeakMap(); // MSXML document -> its settings and state
var prototype = null;

// MSXML dropped text nodes of white space alone unless told to keep them.
function stripWhiteSpace(node) {
  for (var child = node.firstChild, next; child; child = next) {
    next = child.nextSibling;
    if (child.nodeType === 3 && /^[ \t\r\n]*$/.test(child.data)) {
      node.removeChild(child);
    } else if (child.nodeType === 1 && child.getAttributeNS(XML_NAMESPACE, 'space') !== 'preserve') {
      stripWhiteSpace(child);
    }
  }
}

function parserMessageOf(document) {
  var errors = document.getElementsByTagNameNS(XHTML_NAMESPACE, 'parsererror');
  return errors.length > 0 ? errors[0].textContent : null;
}

function empty(document) {
  while (document.firstChild) document.removeChild(document.firstChild);
}

function takeContent(document, source) {
  empty(document);
  for (var child = source.firstChild; child; child = child.nextSibling) {
    if (child.nodeType !== 10) document.appendChild(document.importNode(child, true));
  }
  if (!states.get(document).preserveWhiteSpace) stripWhiteSpace(document);
}

function loadXML(document, text) {
  var state = states.get(document);
  var parsed = new window.DOMParser().parseFromString(String(text), 'text/xml');
  var message = parserMessageOf(parsed);
  if (message !== null) {
    empty(document);
    state.parseError = compat.parseErrorOf(message);
    return false;
  }
  takeContent(document, parsed);
  state.parseError = compat.parseError(0, '', 0, 0);
  return true;
}

function changeState(document, readyState) {
  var state = states.get(document);
  state.readyState = readyState;
  if (typeof state.onreadystatechange === 'function') state.onreadystatechange.call(document);
}

// The request's XML, which the engine parses in the encoding the file
// declares; when it is no XML, the reason as the parser gives it.
function finishLoad(document, request, url) {
  var state = states.get(document);
  var source = request.responseXML;
  var message = source ? parserMessageOf(source) : null;
  if (!source || message !== null) {
    message = parserMessageOf(new window.DOMParser().parseFromString(request.responseText, 'text/xml'));
    empty(document);
    state.parseError = compat.parseErrorOf(message || 'The document is empty.', url);
    return false;
  }
  takeContent(document, source);
  state.parseError = compat.parseError(0, '', 0, 0, url);
  return true;
}

function load(document, url) {
  var state = states.get(document);
  var target;
  try {
    target = compat.requireBookUrl(url, window);
  } catch (error) {
    empty(document);
    state.parseError = compat.parseError(ACCESS_DENIED, 'Access is denied.', 0, 0, String(url));
    return false;
  }
  var notFound = function () {
    empty(document);
    state.parseError = compat.parseError(NOT_FOUND, 'The system cannot locate the object specified.', 0, 0, target);
  };
  state.url = target;
  var request = new window.XMLHttpRequest();
  request.open('GET', target, state.async);
  request.overrideMimeType('text/xml');
  state.readyState = 1;
  if (state.async) {
    request.onload = function () {
      finishLoad(document, request, target);
      changeState(document, 4);
    };
    request.onerror = function () {
      notFound();
      changeState(document, 4);
    };
    request.send();
    return true;
  }
  var loaded = false;
  try {
    request.send();
    loaded = finishLoad(document, request, target);
  } catch (error) {
    notFound();
  }
  changeState(document, 4);
  return loaded;
}

function createNode(document, type, name, namespaceURI) {
  var namespace = namespaceURI ? String(namespaceURI) : null;
  switch (Number(type)) {
  case 1: return document.createElementNS(namespace, String(name));
  case 2: return document.createAttributeNS(namespace, String(name));
  case 3: return document.createTextNode('');
  case 4: return document.createCDATASection('');
  case 7: return document.createProcessingInstruction(String(name), '');
  case 8: return document.createComment('');
  case 11: return document.createDocumentFragment();
  default: throw compat.ieError(-2147024809, 'Invalid argument.');
  }
}

function documentPrototype() {
  if (prototype) return prototype;
  prototype = Object.create(window.XMLDocument.prototype);
  defineNodeMembers(prototype);
  defineNodeMaking(prototype, window.XMLDocument.prototype);
  madeForMsxml.add(prototype);
  function flag(name) {
    compat.defineAccessor(prototype, name, function () { return states.get(this)[name]; },
                          function (value) { states.get(this)[name] = compat.comBoolean(value, false); });
  }
  ['async', 'preserveWhiteSpace', 'validateOnParse', 'resolveExternals'].forEach(flag);
  ['readyState', 'parseError', 'url'].forEach(function (name) {
    compat.defineAccessor(prototype, name, function () { return states.get(this)[name]; });
  });
  compat.defineAccessor(prototype, 'onreadystatechange', function () { return states.get(this).onreadystatechange; },
                        function (handler) { states.get(this).onreadystatechange = handler; });
  compat.defineValue(prototype, 'load', function load_(url) { return load(this, url); });
  compat.defineValue(prototype, 'loadXML', function loadXML_(text) { return loadXML(this, text); });
  compat.defineValue(prototype, 'createNode', function createNode_(type, name, namespaceURI) {
    return createNode(this, type, name, namespaceURI);
  });
  compat.defineValue(prototype, 'setProperty', function setProperty(name, value) {
    var state = states.get(this);
    var key = String(name).toLowerCase();
    if (key === 'selectionlanguage') {
      if (!/^(XPath|XSLPattern)$/i.test(String(value))) throw compat.ieError(-2147024809, 'Invalid argument.');
      state.language = /^XPath$/i.test(String(value)) ? 'XPath' : 'XSLPattern';
    } else if (key === 'selectionnamespaces') {
      state.namespaces = compat.parseSelectionNamespaces(value);
    }
    state.properties[key] = value;
  });
  compat.defineValue(prototype, 'getProperty', function getProperty(name) {
    var state = states.get(this);
    var key = String(name).toLowerCase();
    if (key === 'selectionlanguage') return state.language;
    return state.properties[key] !== undefined ? state.properties[key] : '';
  });
  return prototype;
}

// An MSXML document on `document`, an XML document of the engine, selecting
// in `language` ("XPath" or "XSLPattern"), with MSXML's defaults.
function asMsxmlDocument(document, language) {
  Object.setPrototypeOf(document, documentPrototype());
  states.set(document, {
    async: true, preserveWhiteSpace: false, validateOnParse: true, resolveExternals: true, readyState: 4,
    parseError: compat.parseError(0, '', 0, 0), url: '', onreadystatechange: null, language: language,
    namespaces: {}, properties: {},
  });
  return asMsxmlTree(document);
}

compat.createXmlDocument = function (language) {
  return asMsxmlDocument(window.document.implementation.createDocument(null, null, null), language);
};

// MSXML 4 and later selected with XPath; MSXML 3 and before, which the
// version-independent names give, with XSL Patterns.
compat.registerControl(
  'xmldom', /^(microsoft\.xmldom|msxml\.domdocument|msxml2\.(freethreaded)?domdocument(\.[2-6]\.[0-9])?)$/i,
  function (progId) {
    return compat.createXmlDocument(/\.[4-6]\.0$/.test(progId) ? 'XPath' : 'XSLPattern');
  });

var texts = new WeakMap(); // request -> {text, document} for responses the engine did not parse

// XMLHTTP's responseXML: the engine's document as an MSXML one, or the text
// parsed when the engine took it for no XML; an empty document until then.
// An XML document of the engine's, parsed elsewhere, as an MSXML one.
compat.msxmlOf = function (source) {
  if (!states.has(source)) {
    asMsxmlDocument(source, 'XSLPattern');
    stripWhiteSpace(source);
  }
  return source;
};

compat.msxmlResponse = function (request, source) {
  if (source) return compat.msxmlOf(source);
  var done = request.readyState === 4;
  var made = texts.get(request);
  if (made && made.done === done) return made.document;
  var document = compat.createXmlDocument('XSLPattern');
  if (done) loadXML(document, request.responseText);
  texts.set(request, { done: done, document: document });
  return document;
};

function ownerOf(node) {
  return node.nodeType === 9 ? node : node.ownerDocument;
}

function isXml(node) {
  var document = ownerOf(node);
  return !!document && document.contentType !== 'text/html';
}

function select(node, expression, first) {
  var document = ownerOf(node);
  var state = states.get(document);
  var query = state && state.language === 'XSLPattern' ? compat.xslPatternToXPath(expression) : String(expression);
  var namespaces = state ? state.namespaces : {};
  var result;
  try {
    result = document.evaluate(query, node, function (prefix) { return namespaces[prefix] || null; },
                               first ? 9 : 7, null);
  } catch (error) {
    throw compat.ieError(-2147467259, 'Query failed: ' + query + ': ' + error.message);
  }
  if (first) return result.singleNodeValue;
  var nodes = [];
  for (var i = 0; i < result.snapshotLength; i++) nodes.push(result.snapshotItem(i));
  return compat.nodeList(nodes);
}

function serialize(node) {
  if (node.nodeType === 2) {
    return node.name + '="' + node.value.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/"/g, '&quot;') + '"';
  }
  return new window.XMLSerializer().serializeToString(node);
}

function textOf(node) {
  switch (node.nodeType) {
  case 1: case 9: case 11:
    var holder = node.nodeType === 9 ? node.documentElement : node;
    var text = holder ? holder.textContent : '';
    var state = states.get(ownerOf(node));
    return state && state.preserveWhiteSpace ? text : text.trim();
  case 2:
    return node.value;
  default:
    return node.nodeValue;
  }
}

// A style sheet given as a document, a node of one or a data island.
function stylesheetNode(stylesheet) {
  if (stylesheet instanceof window.HTMLUnknownElement && isIsland(stylesheet)) return islandDocument(stylesheet);
  if (!stylesheet || (stylesheet.nodeType !== 1 && stylesheet.nodeType !== 9) || !isXml(stylesheet)) {
    throw compat.ieError(-2147024809, 'Invalid argument.');
  }
  return stylesheet;
}

function processorOf(stylesheet) {
  var processor = new window.XSLTProcessor();
  processor.importStylesheet(stylesheet);
  return processor;
}

function transformFailed() {
  return compat.ieError(-2147467259, 'The style sheet does not transform this document.');
}

// transformNode's text: markup as the style sheet's output method writes it,
// HTML where it names none.
function transformNode(node, stylesheet) {
  if (!isXml(node)) throw compat.ieError(-2146827850, "Object doesn't support this property or method");
  var sheet = stylesheetNode(stylesheet);
  var outputs = ownerOf(sheet).getElementsByTagNameNS(XSL_NAMESPACE, 'output');
  var method = outputs.length > 0 ? String(outputs[0].getAttribute('method') || '').toLowerCase() : '';
  var page = window.document;
  var fragment = processorOf(sheet).transformToFragment(node, page);
  if (!fragment) throw transformFailed();
  if (method === 'text') return fragment.textContent;
  if (method === 'xml') return Array.prototype.map.call(fragment.childNodes, serialize).join('');
  var holder = page.createElement('div');
  holder.appendChild(fragment);
  return holder.innerHTML;
}

// transformNodeToObject puts the result into an XML document the page holds.
function transformNodeToObject(node, stylesheet, output) {
  if (!isXml(node)) throw compat.ieError(-2146827850, "Object doesn't support this property or method");
  if (!output || output.nodeType !== 9 || !isXml(output)) throw compat.ieError(-2147024809, 'Invalid argument.');
  var result = processorOf(stylesheetNode(stylesheet)).transformToDocument(node);
  if (!result) throw transformFailed();
  if (states.has(output)) {
    takeContent(output, result);
    return;
  }
  empty(output);
  for (var child = result.firstChild; child; child = child.nextSibling) {
    if (child.nodeType !== 10) output.appendChild(output.importNode(child, true));
  }
}

// IE gave .xml, .text and the selection and transform methods to the nodes
// of MSXML documents alone: an HTML element has none of them, and feature
// tests on it answer as in IE. Each node of an MSXML document takes, in
// place of its type's prototype, one made from it that adds these members,
// as it comes into the document (parsed, made, imported or cloned) or is
// reached as an attribute.
var msxmlPrototypes = new WeakMap(); // the engine's prototype -> the same with MSXML's members
var madeForMsxml = new WeakSet();

// The engine's member `name` that `prototype` inherits.
function engineMember(prototype, name) {
  for (var object = prototype; object; object = Object.getPrototypeOf(object)) {
    var descriptor = Object.getOwnPropertyDescriptor(object, name);
    if (descriptor) return descriptor;
  }
  return null;
}

function asMsxmlNode(node) {
  var engine = Object.getPrototypeOf(node);
  if (!engine || madeForMsxml.has(engine)) return node;
  var made = msxmlPrototypes.get(engine);
  if (!made) {
    made = Object.create(engine);
    defineNodeMembers(made);
    defineNodeMaking(made, engine);
    msxmlPrototypes.set(engine, made);
    madeForMsxml.add(made);
  }
  Object.setPrototypeOf(node, made);
  return node;
}

function asMsxmlTree(root) {
  if (!root) return root;
  asMsxmlNode(root);
  for (var child = root.firstChild; child; child = child.nextSibling) asMsxmlTree(child);
  return root;
}

// What a selection finds, attributes too, with MSXML's members.
function selectMsxml(node, expression, first) {
  var found = select(node, expression, first);
  if (first) return found && asMsxmlNode(found);
  found.forEach(asMsxmlNode);
  return found;
}

function defineNodeMembers(target) {
  compat.defineAccessor(target, 'xml', function () { return serialize(this); }, function (value) {
    Object.defineProperty(this, 'xml', { value: value, writable: true, configurable: true, enumerable: true });
  });
  compat.defineAccessor(target, 'text', function () { return textOf(this); }, function (value) {
    if (this.nodeType === 2) {
      this.value = String(value);
    } else {
      this.textContent = String(value);
      asMsxmlTree(this);
    }
  });
  compat.defineValue(target, 'selectNodes', function selectNodes(expression) {
    return selectMsxml(this, expression, false);
  });
  compat.defineValue(target, 'selectSingleNode', function selectSingleNode(expression) {
    return selectMsxml(this, expression, true);
  });
  compat.defineValue(target, 'transformNode', function transformNode_(stylesheet) {
    return transformNode(this, stylesheet);
  });
  compat.defineValue(target, 'transformNodeToObject', function transformNodeToObject_(stylesheet, output) {
    transformNodeToObject(this, stylesheet, output);
  });
}

// The engine's members that give nodes of the document, wrapped so that
// what they give has MSXML's members too.
var MAKING_MEMBERS = ['cloneNode', 'splitText', 'getAttributeNode', 'getAttributeNodeNS', 'createElement',
                      'createElementNS', 'createTextNode', 'createCDATASection', 'createComment',
                      'createProcessingInstruction', 'createDocumentFragment', 'createAttribute',
                      'createAttributeNS', 'importNode'];

function defineNodeMaking(target, engine) {
  MAKING_MEMBERS.forEach(function (name) {
    var member = engineMember(engine, name);
    if (!member || typeof member.value !== 'function') return;
    compat.defineValue(target, name, function () {
      return asMsxmlTree(member.value.apply(this, arguments));
    });
  });
  var attributes = engineMember(engine, 'attributes');
  if (attributes && attributes.get) {
    compat.defineAccessor(target, 'attributes', function () {
      var map = attributes.get.call(this);
      for (var i = 0; i < map.length; i++) asMsxmlNode(map[i]);
      return map;
    });
  }
}

// The document of an XML data island, made when a script first asks.
var islandDocuments = new WeakMap();
var pageIslands = new WeakMap(); // page document -> its islands' sources

function islandsOf(page) {
  var islands = pageIslands.get(page);
  if (!islands) {
    var request = new window.XMLHttpRequest();
    request.open('GET', page.URL.split('#')[0], false);
    request.overrideMimeType('text/html; charset=' + page.characterSet);
    try {
      request.send();
      islands = compat.islandSources(request.responseText);
    } catch (error) {
      islands = compat.islandSources('');
    }
    pageIslands.set(page, islands);
  }
  return islands;
}

function isIsland(element) {
  return element.localName === 'xml';
}

function islandDocument(element) {
  var document = islandDocuments.get(element);
  if (document) return document;
  document = compat.createXmlDocument('XSLPattern');
  islandDocuments.set(element, document);
  var src = element.getAttribute('src');
  if (src) {
    states.get(document).async = false;
    load(document, src);
    return document;
  }
  // The engine's HTML parser changed the island's letter case and markup;
  // the page's source has it as written.
  var page = element.ownerDocument;
  var islands = islandsOf(page);
  var id = element.id.toLowerCase();
  var text = id && islands.byId[id] !== undefined ? islands.byId[id]
                                                   : islands.inOrder[Array.prototype.indexOf.call(
                                                       page.getElementsByTagName('xml'), element)];
  loadXML(document, (text === undefined ? element.innerHTML : text).trim());
  return document;
}

compat.onInstall('xmldom', function (window) {
  // IE 7 and 8 gave XMLHttpRequest's XML as an MSXML document as well; where
  // the response is no XML it stays the engine's null.
  var response = engineMember(window.XMLHttpRequest.prototype, 'responseXML');
  compat.defineAccessor(window.XMLHttpRequest.prototype, 'responseXML', function () {
    var source = response.get.call(this);
    return source ? compat.msxmlOf(source) : source;
  });

  // An island stands for its document, as in IE; other elements of names
  // the engine does not know have none of this. Islands take a prototype of
  // their own as they come (parts.js looks at each).
  var island = Object.create(window.HTMLUnknownElement.prototype);
  compat.defineAccessor(island, 'XMLDocument', function () { return islandDocument(this); });
  compat.defineAccessor(island, 'documentElement', function () { return islandDocument(this).documentElement; });
  ['selectNodes', 'selectSingleNode'].forEach(function (name) {
    compat.defineValue(island, name, function (expression) {
      return selectMsxml(islandDocument(this), expression, name === 'selectSingleNode');
    });
  });
  compat.defineValue(island, 'transformNode', function transformNode_(stylesheet) {
    return transformNode(islandDocument(this), stylesheet);
  });
  compat.defineValue(island, 'transformNodeToObject', function transformNodeToObject_(stylesheet, output) {
    transformNodeToObject(islandDocument(this), stylesheet, output);
  });
  compat.asIsland = function (element) {
    if (isIsland(element) && Object.getPrototypeOf(element) === window.HTMLUnknownElement.prototype) {
      Object.setPrototypeOf(element, island);
    }
  };
  Array.prototype.forEach.call(window.document.getElementsByTagName('xml'), compat.asIsland);
});
