// IE's DHTML behaviours from the book's own .htc files: an element styled
// `behavior:url(menu.htc)` (in its style attribute or a rule of the page's
// style sheets) or given one by `addBehavior("menu.htc")` gets the
// component's PUBLIC:PROPERTY, METHOD and EVENT members, and its
// PUBLIC:ATTACH handlers run on the element's events. The component's
// script runs once for each element, with `element` and the element's own
// members in scope, as IE ran it. Only the book's files are read.

var BEHAVIOR = /behavior\s*:\s*([^;}]*)/gi;
var URL_IN = /url\(\s*['"]?([^'")]+?)['"]?\s*\)/gi;

// The .htc addresses a `behavior` value names; IE's own (#default#...) are
// not files.
compat.behaviorUrls = function (value) {
  var urls = [];
  URL_IN.lastIndex = 0;
  for (var match = URL_IN.exec(value); match; match = URL_IN.exec(value)) {
    if (match[1].charAt(0) !== '#') urls.push(match[1]);
  }
  return urls;
};

// The rules of a style sheet's text that give behaviours: [selector, [url]].
compat.behaviorRules = function (text) {
  var rules = [];
  var rule = /([^{}]+)\{([^}]*)\}/g;
  var clean = String(text).replace(/\/\*[\s\S]*?\*\//g, '');
  for (var match = rule.exec(clean); match; match = rule.exec(clean)) {
    BEHAVIOR.lastIndex = 0;
    var urls = [];
    for (var value = BEHAVIOR.exec(match[2]); value; value = BEHAVIOR.exec(match[2])) {
      urls = urls.concat(compat.behaviorUrls(value[1]));
    }
    if (urls.length > 0) rules.push([match[1].trim().replace(/^<!--|-->$/g, '').trim(), urls]);
  }
  return rules;
};

// A component's declarations, read from the text of its .htc file.
compat.parseComponent = function (text, window) {
  var parsed = new window.DOMParser().parseFromString(String(text), 'text/html');
  var component = { attaches: [], properties: [], methods: [], events: [], scripts: [] };
  var elements = parsed.getElementsByTagName('*');
  for (var i = 0; i < elements.length; i++) {
    var node = elements[i];
    var name = node.localName.toLowerCase().replace(/^[^:]*:/, '');
    var attribute = function (key) { var value = node.getAttribute(key); return value === null ? null : value.trim(); };
    switch (name) {
    case 'attach':
      // ONEVENT is a statement; HANDLER names a function.
      if (attribute('event')) {
        var handler = attribute('onevent') || (attribute('handler') ? attribute('handler') + '.call(element, event)' : '');
        component.attaches.push({ event: attribute('event').toLowerCase(), handler: handler,
                                  target: (attribute('for') || 'element').toLowerCase() });
      }
      break;
    case 'property':
      if (attribute('name')) {
        component.properties.push({ name: attribute('name'), internalName: attribute('internalname') || attribute('name'),
                                    get: attribute('get'), put: attribute('put'), value: attribute('value') });
      }
      break;
    case 'method':
      if (attribute('name')) component.methods.push({ name: attribute('name'), internalName: attribute('internalname') || attribute('name') });
      break;
    case 'event':
      if (attribute('name')) component.events.push({ name: attribute('name').toLowerCase(), id: attribute('id') });
      break;
    case 'script':
      if (/vbscript/i.test(attribute('language') || '')) {
        compat.warn('a VBScript script of a behaviour is not run');
      } else {
        component.scripts.push(node.textContent);
      }
      break;
    }
  }
  return component;
};

// Names a component's script finds on its element: the element's members,
// runtimeStyle as its style where the engine has none, and the component's
// event objects.
function scopeOf(element, extras) {
  return new Proxy({}, {
    has: function (target, key) {
      if (typeof key !== 'string') return false;
      return Object.prototype.hasOwnProperty.call(extras, key) || key === 'runtimeStyle' || key in element;
    },
    get: function (target, key) {
      if (typeof key !== 'string') return undefined;
      if (Object.prototype.hasOwnProperty.call(extras, key)) return extras[key];
      if (key === 'runtimeStyle' && !(key in element)) return element.style;
      var value = element[key];
      return typeof value === 'function' ? value.bind(element) : value;
    },
    set: function (target, key, value) {
      element[key] = value;
      return true;
    },
  });
}

function eventTypeOf(name) {
  return String(name).toLowerCase().replace(/^on/, '');
}

compat.onInstall('behaviors', function (window) {
  var document = window.document;
  var components = {}; // address -> component, or null where it cannot be read
  var attached = new WeakMap(); // element -> {address: cookie}
  var detachers = {}; // cookie -> function
  var cookies = 0;

  function componentAt(address) {
    if (Object.prototype.hasOwnProperty.call(components, address)) return components[address];
    var component = null;
    try {
      var request = new window.XMLHttpRequest();
      request.open('GET', address, false);
      request.send();
      if (request.status === 200 || request.status === 0) component = compat.parseComponent(request.responseText, window);
    } catch (error) {
      component = null;
    }
    if (!component) compat.warn('behaviour ' + address + ' cannot be read');
    components[address] = component;
    return component;
  }

  // A component's event: `fire(eventObject)` raises it on the element, to
  // its handler attribute or property and to listeners.
  function componentEvent(element, name) {
    return {
      fire: function fire(model) {
        var type = eventTypeOf(name);
        var event = new window.Event(type, { bubbles: false, cancelable: true });
        if (model) {
          Object.keys(model).forEach(function (key) {
            if (!(key in event)) compat.defineValue(event, key, model[key]);
          });
        }
        var engineHandles = ('on' + type) in element;
        element.dispatchEvent(event);
        if (!engineHandles) {
          var handler = typeof element['on' + type] === 'function' ? element['on' + type] : null;
          var text = element.getAttribute('on' + type);
          if (!handler && text) handler = new window.Function('event', text);
          if (handler) handler.call(element, event);
        }
        return !event.defaultPrevented;
      },
    };
  }

  function attach(element, address) {
    var own = attached.get(element) || {};
    if (own[address]) return own[address];
    var component = componentAt(address);
    if (!component) return 0;
    var extras = {};
    component.events.forEach(function (declared) {
      if (declared.id) extras[declared.id] = componentEvent(element, declared.name);
    });
    extras.createEventObject = function createEventObject() { return {}; };
    var evaluate;
    try {
      // The component's script is a function's body, so that its globals
      // are its own, inside a scope of its element's names.
      evaluate = new window.Function('element', '$scope', 'window', 'document',
        'with ($scope) { return (function () {\n' + component.scripts.join('\n;\n')
        + '\n;return function ($code) { return eval($code); };\n}).call(element); }')(element, scopeOf(element, extras), window, document);
    } catch (error) {
      compat.warn('behaviour ' + address + ' not attached: ' + error);
      return 0;
    }
    var cookie = ++cookies;
    own[address] = cookie;
    attached.set(element, own);

    function named(name) {
      try {
        return evaluate(name);
      } catch (error) {
        return undefined;
      }
    }
    component.properties.forEach(function (property) {
      var kept = { value: undefined };
      var isVariable = property.get === null && property.put === null && (function () {
        try { evaluate(property.internalName); return true; } catch (error) { return false; }
      })();
      function read() {
        if (property.get) return named(property.get).call(element);
        return isVariable ? evaluate(property.internalName) : kept.value;
      }
      function write(value) {
        if (property.put) {
          named(property.put).call(element, value);
        } else if (property.get === null) {
          if (isVariable) evaluate(property.internalName + ' = arguments[1]', value); else kept.value = value;
        }
      }
      var initial = element.hasAttribute(property.name) ? element.getAttribute(property.name) : property.value;
      compat.defineAccessor(element, property.name, read, write);
      if (initial !== null && initial !== undefined) write(initial);
    });
    component.methods.forEach(function (method) {
      compat.defineValue(element, method.name, function () {
        var run = named(method.internalName);
        if (typeof run !== 'function') throw compat.ieError(-2146827850, "Object doesn't support this property or method");
        return run.apply(element, arguments);
      });
    });

    var listeners = [];
    var onDetach = [];
    component.attaches.forEach(function (attachment) {
      var handler;
      try {
        handler = evaluate('(function (event) {\n' + attachment.handler + '\n})');
      } catch (error) {
        compat.warn('behaviour ' + address + ': handler of ' + attachment.event + ' not compiled: ' + error);
        return;
      }
      var run = function (event) { return handler.call(element, event || window.event); };
      switch (attachment.event) {
      case 'oncontentready':
        compat.whenParsed(document, function () { run(); });
        return;
      case 'ondocumentready':
        if (document.readyState === 'complete') window.setTimeout(run); else window.addEventListener('load', function () { run(); });
        return;
      case 'ondetach':
        onDetach.push(run);
        return;
      }
      var target = attachment.target === 'document' ? document : attachment.target === 'window' ? window : element;
      var listener = function (event) { if (run(event) === false) event.preventDefault(); };
      target.addEventListener(eventTypeOf(attachment.event), listener);
      listeners.push([target, eventTypeOf(attachment.event), listener]);
    });
    detachers[cookie] = function () {
      onDetach.forEach(function (run) { run(); });
      listeners.forEach(function (entry) { entry[0].removeEventListener(entry[1], entry[2]); });
      delete own[address];
    };
    return cookie;
  }

  function addressOf(url, base) {
    try {
      return compat.requireBookUrl(new window.URL(url, base).href, window);
    } catch (error) {
      return null;
    }
  }

  compat.attachBehavior = function (element, url) {
    var address = addressOf(url, document.baseURI);
    return address === null ? 0 : attach(element, address);
  };
  compat.detachBehavior = function (cookie) {
    var detach = detachers[cookie];
    if (!detach) return false;
    delete detachers[cookie];
    detach();
    return true;
  };

  // The rules of the page's style sheets that give behaviours, with their
  // addresses resolved against each sheet.
  var rules = [];
  function addRules(text, base) {
    compat.behaviorRules(text).forEach(function (rule) {
      var addresses = rule[1].map(function (url) { return addressOf(url, base); }).filter(Boolean);
      if (addresses.length > 0) rules.push([rule[0], addresses]);
    });
  }
  Array.prototype.forEach.call(document.querySelectorAll('style'), function (sheet) {
    addRules(sheet.textContent, document.baseURI);
  });
  Array.prototype.forEach.call(document.querySelectorAll('link[rel~="stylesheet" i][href]'), function (link) {
    try {
      var request = new window.XMLHttpRequest();
      request.open('GET', compat.requireBookUrl(link.href, window), false);
      request.send();
      addRules(request.responseText, link.href);
    } catch (error) {
      compat.warn('style sheet ' + link.href + ' not read for its behaviours');
    }
  });

  function attachStyled() {
    rules.forEach(function (rule) {
      var elements;
      try {
        elements = document.querySelectorAll(rule[0]);
      } catch (error) {
        return;
      }
      Array.prototype.forEach.call(elements, function (element) {
        rule[1].forEach(function (address) { attach(element, address); });
      });
    });
    Array.prototype.forEach.call(document.querySelectorAll('[style*="behavior" i]'), function (element) {
      compat.behaviorRules('x{' + element.getAttribute('style') + '}').forEach(function (rule) {
        rule[1].forEach(function (url) {
          var address = addressOf(url, document.baseURI);
          if (address) attach(element, address);
        });
      });
    });
  }
  compat.whenParsed(document, attachStyled);
  compat.watchInsertions(function (parsed) { if (parsed) attachStyled(); });

  var holder = compat.membersOf(window.HTMLElement);
  compat.defineValue(holder, 'removeBehavior', function removeBehavior(cookie) {
    return compat.detachBehavior(cookie);
  });
});
