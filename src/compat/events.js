// Events as IE gave them: attachEvent and detachEvent with "on" names,
// fireEvent and createEventObject, <script for="id" event="..."> blocks,
// event.x and event.y measured as IE measured them, and IE's button numbers
// for the scripts that took the event as IE gave it. The engine already has
// window.event, srcElement, returnValue, cancelBubble and keyCode.

// The events that IE's fireEvent did not bubble.
var NOT_BUBBLING = ['abort', 'beforeunload', 'blur', 'change', 'error', 'focus', 'load', 'losecapture', 'mouseenter',
                    'mouseleave', 'readystatechange', 'reset', 'resize', 'scroll', 'select', 'submit', 'unload'];

// What fireEvent copies from the event object it is given.
var COPIED_MEMBERS = ['altKey', 'ctrlKey', 'shiftKey', 'metaKey', 'keyCode', 'button', 'clientX', 'clientY', 'screenX',
                      'screenY', 'offsetX', 'offsetY', 'x', 'y', 'wheelDelta', 'repeat'];

// The event type an IE event name stands for: "onclick" gives "click";
// anything that is no "on" name gives null.
compat.eventType = function (name) {
  var text = String(name);
  return /^on[a-z0-9_]+$/i.test(text) ? text.slice(2).toLowerCase() : null;
};

var attached = new WeakMap(); // target -> {type: [{handler, listener}]}

// The events a script took as IE gave them: read through window.event or
// passed to an attached handler. Their button is IE's; a standard listener
// given any other event keeps the engine's.
var ieEvents = new WeakSet();

// The engine's button (0 left, 1 middle, 2 right) as IE numbered it.
var IE_BUTTONS = [1, 4, 2];

// IE's event.button: the buttons held (1 left, 2 right, 4 middle, summed) as
// a button is pressed or the mouse moves, the button let go as it is
// released, 0 in every other event. `buttons` is the engine's mask of the
// buttons held, which numbers them as IE did.
compat.ieButton = function (type, button, buttons) {
  switch (type) {
  case 'mousedown':
    return (buttons & 7) || IE_BUTTONS[button] || 0;
  case 'mouseup':
    return IE_BUTTONS[button] || 0;
  case 'mousemove':
    return buttons & 7;
  default:
    return 0;
  }
};

function attachedTo(target, type) {
  var types = attached.get(target);
  if (!types) {
    types = {};
    attached.set(target, types);
  }
  if (!types[type]) types[type] = [];
  return types[type];
}

// IE called an attached handler on the window with the event as argument,
// ran a handler attached twice only once, and cancelled the default action
// when it returned false.
compat.attachEvent = function (target, name, handler, window) {
  var type = compat.eventType(name);
  if (type === null || typeof handler !== 'function') return false;
  if (type === 'propertychange') compat.needPart('domExtras');
  var entries = attachedTo(target, type);
  for (var i = 0; i < entries.length; i++) {
    if (entries[i].handler === handler) return true;
  }
  var listener = function (event) {
    ieEvents.add(event);
    if (handler.call(window, event) === false) event.preventDefault();
  };
  entries.push({ handler: handler, listener: listener });
  target.addEventListener(type, listener, false);
  return true;
};

// The handlers attached to `target` for the IE event `name`: a control
// such as the Flash movie raised its own events to them with the event's
// values as arguments.
compat.attachedHandlers = function (target, name) {
  var type = compat.eventType(name);
  var types = type === null ? null : attached.get(target);
  return types && types[type] ? types[type].map(function (entry) { return entry.handler; }) : [];
};

compat.detachEvent = function (target, name, handler) {
  var type = compat.eventType(name);
  if (type === null) return;
  var entries = attachedTo(target, type);
  for (var i = 0; i < entries.length; i++) {
    if (entries[i].handler === handler) {
      target.removeEventListener(type, entries[i].listener, false);
      entries.splice(i, 1);
      return;
    }
  }
};

// IE's document.createEventObject: a blank event object, or a copy of one.
compat.createEventObject = function (model) {
  var object = {};
  if (model) {
    COPIED_MEMBERS.forEach(function (member) {
      if (model[member] !== undefined) object[member] = model[member];
    });
  }
  return object;
};

// The nodes an event passes on its way up from `target`: its ancestors, the
// document and the window.
function pathOf(target, bubbles) {
  var path = [];
  for (var node = target; node; node = bubbles ? node.parentNode || node.defaultView || null : null) {
    path.push(node);
    if (node === node.window) break;
  }
  return path;
}

// fireEvent runs the handlers of the event, bubbling as IE did, and carries
// the members of `model`; its result is false when a handler cancelled the
// event. It never runs the default action (a fired click follows no link):
// a listener added last on each node of the path notes whether a handler
// cancelled, then cancels, on the node where the event stops.
compat.fireEvent = function (target, name, model, window) {
  var type = compat.eventType(name);
  if (type === null) throw compat.ieError(-2147024809, 'Invalid argument.');
  var bubbles = NOT_BUBBLING.indexOf(type) < 0;
  var event = new window.Event(type, { bubbles: bubbles, cancelable: true });
  if (model) {
    COPIED_MEMBERS.forEach(function (member) {
      if (model[member] !== undefined) compat.defineValue(event, member, model[member]);
    });
  }
  var cancelled = null;
  function settle() {
    if (cancelled !== null) return;
    cancelled = event.defaultPrevented;
    event.preventDefault();
  }
  var stopped = false;
  var stopPropagation = event.stopPropagation;
  var stopImmediatePropagation = event.stopImmediatePropagation;
  compat.defineValue(event, 'stopPropagation', function () {
    stopped = true;
    stopPropagation.call(event);
  });
  compat.defineValue(event, 'stopImmediatePropagation', function () {
    settle();
    stopImmediatePropagation.call(event);
  });
  compat.defineAccessor(event, 'cancelBubble', function () { return stopped; }, function (value) {
    if (value) event.stopPropagation();
  });
  var path = pathOf(target, bubbles);
  var last = path[path.length - 1];
  var listeners = path.map(function (node) {
    var listener = function () { if (stopped || node === last) settle(); };
    node.addEventListener(type, listener, false);
    return listener;
  });
  try {
    target.dispatchEvent(event);
  } finally {
    path.forEach(function (node, index) { node.removeEventListener(type, listeners[index], false); });
  }
  return cancelled !== true;
};

// IE measured event.x and event.y from the nearest relatively positioned
// element around the target (its padding edge), else from the client area.
// `positionOf(element)` gives an element's computed position and
// `paddingEdgeOf(element)` its padding edge's {left, top} in the client area.
compat.ieEventPoint = function (event, positionOf, paddingEdgeOf) {
  for (var node = event.target; node && node.nodeType === 1; node = node.parentNode) {
    if (positionOf(node) === 'relative') {
      var edge = paddingEdgeOf(node);
      return { x: event.clientX - edge.left, y: event.clientY - edge.top };
    }
  }
  return { x: event.clientX, y: event.clientY };
};

// "name" or "name(first, second)", as a <script event> attribute names an
// event and its parameters; null for anything else.
compat.parseScriptEvent = function (text) {
  var match = /^\s*([A-Za-z_$][\w$]*)\s*(?:\(([^)]*)\))?\s*;?\s*$/.exec(String(text));
  if (!match) return null;
  var params = (match[2] || '').split(',').map(function (param) { return param.trim(); });
  return { name: match[1], params: params.filter(function (param) { return param !== ''; }) };
};

var scriptHandlers = new WeakMap(); // script element -> function

// The function a block's text makes, with the event's parameters; it runs
// in the page's global scope, as the block would have.
function handlerOf(script, event) {
  var handler = scriptHandlers.get(script);
  if (!handler) {
    handler = Function.apply(null, event.params.concat([script.text]));
    scriptHandlers.set(script, handler);
  }
  return handler;
}

function isVbScript(script) {
  return /vbscript/i.test(script.getAttribute('language') || '') || /vbscript/i.test(script.getAttribute('type') || '');
}

// The handlers that <script for="id" event="eventName(...)"> blocks of
// `document` give; WebKit runs no such block, IE ran them when the element
// raised the event. Letter case is ignored, as IE did.
compat.scriptEventHandlers = function (document, id, eventName) {
  var handlers = [];
  var scripts = document.querySelectorAll('script[for][event]');
  for (var i = 0; i < scripts.length; i++) {
    var script = scripts[i];
    var event = compat.parseScriptEvent(script.getAttribute('event'));
    if (!event || event.name.toLowerCase() !== String(eventName).toLowerCase()
        || script.getAttribute('for').trim().toLowerCase() !== String(id).toLowerCase() || isVbScript(script)) {
      continue;
    }
    handlers.push(handlerOf(script, event));
  }
  return handlers;
};

function attachBlock(target, type, handler) {
  target.addEventListener(type, function (event) {
    if (handler.call(target, event) === false) event.preventDefault();
  });
}

// Blocks for an element's own events ("onclick") are attached once the page
// is parsed; those in VBScript are the VBScript part's.
function attachScriptBlocks(document) {
  var scripts = document.querySelectorAll('script');
  for (var i = 0; i < scripts.length; i++) {
    var script = scripts[i];
    if (isVbScript(script)) continue;
    var id = (script.getAttribute('for') || '').trim();
    var event = compat.parseScriptEvent(script.getAttribute('event') || '');
    if (!id || !event || compat.eventType(event.name) === null || id.toLowerCase() === 'window') continue;
    var target = id.toLowerCase() === 'document' ? document : document.getElementById(id);
    if (target) attachBlock(target, compat.eventType(event.name), handlerOf(script, event));
  }
}

// window.event gives the engine's event, which is then IE's; assigned, the
// window keeps the page's value as the engine would.
compat.onInstall('button', function (window) {
  var event = Object.getOwnPropertyDescriptor(window, 'event')
              || Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), 'event')
              || Object.getOwnPropertyDescriptor(window.Window.prototype, 'event');
  if (!event || !event.get) throw new Error('the engine keeps window.event elsewhere');
  compat.defineAccessor(window, 'event', function () {
    var current = event.get.call(window);
    if (current instanceof window.MouseEvent) ieEvents.add(current);
    return current;
  }, function (value) {
    Object.defineProperty(window, 'event', { value: value, writable: true, configurable: true, enumerable: true });
  });
  var button = Object.getOwnPropertyDescriptor(window.MouseEvent.prototype, 'button');
  compat.defineAccessor(window.MouseEvent.prototype, 'button', function () {
    var pressed = button.get.call(this);
    return ieEvents.has(this) ? compat.ieButton(this.type, pressed, this.buttons) : pressed;
  });
});

compat.onInstall('events', function (window) {
  // A handler that reads IE's event may write its keyCode.
  compat.needPart('keyCodes');
  var attach = function attachEvent(name, handler) { return compat.attachEvent(this, name, handler, window); };
  var detach = function detachEvent(name, handler) { compat.detachEvent(this, name, handler); };
  var fire = function fireEvent(name, model) { return compat.fireEvent(this, name, model, window); };
  var documents = compat.membersOf(window.Document);
  var elements = compat.membersOf(window.Element);
  [window, documents, elements].forEach(function (target) {
    compat.defineValue(target, 'attachEvent', attach);
    compat.defineValue(target, 'detachEvent', detach);
  });
  [documents, elements].forEach(function (target) {
    compat.defineValue(target, 'fireEvent', fire);
  });
  compat.defineValue(documents, 'createEventObject', function createEventObject(model) {
    return compat.createEventObject(model);
  });

  var positionOf = function (element) { return window.getComputedStyle(element).position; };
  var paddingEdgeOf = function (element) {
    var box = element.getBoundingClientRect();
    return { left: box.left + element.clientLeft, top: box.top + element.clientTop };
  };
  compat.defineAccessor(window.MouseEvent.prototype, 'x', function () {
    return compat.ieEventPoint(this, positionOf, paddingEdgeOf).x;
  });
  compat.defineAccessor(window.MouseEvent.prototype, 'y', function () {
    return compat.ieEventPoint(this, positionOf, paddingEdgeOf).y;
  });

  compat.whenParsed(window.document, function () {
    attachScriptBlocks(window.document);
  });
});
