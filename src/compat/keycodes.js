// IE's writable event.keyCode: a key handler that writes 9 moves the focus
// as the Tab key does (Shift with it, backwards); a key press given another
// code types that character instead of the one pressed. It comes with IE's
// events and with key handlers in the markup that name keyCode.

var FOCUSABLE = 'a[href], area[href], input, select, textarea, button, iframe, [tabindex], [contenteditable="true"]';

// The fields the Tab key reaches, in IE's order: positive tab
// indexes first, by index, then the rest in the document's order.
compat.tabOrder = function (document) {
  var found = Array.prototype.filter.call(document.querySelectorAll(FOCUSABLE), function (element) {
    return element.tabIndex >= 0 && !element.disabled && element.type !== 'hidden' && element.getClientRects().length > 0;
  });
  return found.map(function (element, index) { return { element: element, index: index }; }).sort(function (a, b) {
    var first = a.element.tabIndex || Infinity;
    var second = b.element.tabIndex || Infinity;
    return first === second ? a.index - b.index : first - second;
  }).map(function (entry) { return entry.element; });
};

function moveFocus(document, from, backwards) {
  var order = compat.tabOrder(document);
  if (order.length === 0) return;
  var at = order.indexOf(from);
  var count = order.length;
  var next = at < 0 ? order[backwards ? count - 1 : 0] : order[(at + (backwards ? count - 1 : 1)) % count];
  next.focus();
  if (typeof next.select === 'function' && /^(text|password|search|tel|url|email|number|)$/.test(next.type || '')) next.select();
}

function typeInto(window, field, text) {
  if (!(field instanceof window.HTMLInputElement || field instanceof window.HTMLTextAreaElement)) return;
  try {
    field.setRangeText(text, field.selectionStart, field.selectionEnd, 'end');
  } catch (error) {
    return; // a field that holds no text takes no character
  }
  field.dispatchEvent(new window.InputEvent('input', { bubbles: true, data: text, inputType: 'insertText' }));
}

compat.onInstall('keyCodes', function (window) {
  var prototype = window.KeyboardEvent.prototype;
  var native = Object.getOwnPropertyDescriptor(prototype, 'keyCode');
  if (!native || !native.get) throw new Error('the engine keeps keyCode elsewhere');
  var written = new WeakMap(); // event -> the code a handler wrote
  compat.defineAccessor(prototype, 'keyCode', function () {
    return written.has(this) ? written.get(this) : native.get.call(this);
  }, function (value) {
    var code = Number(value) || 0;
    written.set(this, code);
    if (code === 9 && (this.type === 'keydown' || this.type === 'keypress')) {
      this.preventDefault();
      moveFocus(window.document, this.target, this.shiftKey);
    } else if (this.type === 'keypress') {
      this.preventDefault();
      if (code > 0) typeInto(window, this.target, String.fromCharCode(code));
    }
  });
});
