// IE's selection and text ranges: document.selection (type, createRange,
// empty, clear) and the TextRange that it and createTextRange on the body, a
// text field or a text area give: text, htmlText, moveToElementText,
// collapse, select, findText, pasteHTML, execCommand, duplicate,
// parentElement, compareEndPoints, setEndPoint, isEqual, inRange, and
// move, moveStart and moveEnd by characters. A range over the page is a DOM
// range; one over a field is a span of its value.

var FIND_WHOLE_WORD = 2;
var FIND_MATCH_CASE = 4;

// Where `text` holds `wanted` at or after `from` (backwards: ending at or
// before `from`), as findText looked with its flags; -1 where it does not.
compat.findInText = function (text, wanted, from, backwards, flags) {
  var matchCase = (flags & FIND_MATCH_CASE) !== 0;
  var haystack = matchCase ? text : text.toLowerCase();
  var needle = matchCase ? String(wanted) : String(wanted).toLowerCase();
  if (needle === '') return -1;
  function isWord(at) {
    return at >= 0 && at < text.length && /[\w\u00c0-\uffff]/.test(text[at]);
  }
  function fits(at) {
    return (flags & FIND_WHOLE_WORD) === 0 || (!isWord(at - 1) && !isWord(at + needle.length));
  }
  if (backwards) {
    if (from < needle.length) return -1;
    for (var end = haystack.lastIndexOf(needle, from - needle.length); end >= 0;
         end = end > 0 ? haystack.lastIndexOf(needle, end - 1) : -1) {
      if (fits(end)) return end;
    }
    return -1;
  }
  for (var at = haystack.indexOf(needle, from); at >= 0; at = haystack.indexOf(needle, at + 1)) {
    if (fits(at)) return at;
  }
  return -1;
};

// IE's names of the end points compared or set ("StartToEnd": this range's
// start and the other's end).
compat.endPoints = function (how) {
  var match = /^(start|end)to(start|end)$/i.exec(String(how));
  if (!match) throw compat.ieError(-2147024809, 'Invalid argument.');
  return { own: match[1].toLowerCase(), other: match[2].toLowerCase() };
};

function isTextControl(element) {
  if (element.localName === 'textarea') return true;
  return element.localName === 'input' && /^(text|password|search|tel|url|email|)$/i.test(element.type || '');
}

// The text nodes of a document's body in order, those of scripts and style
// sheets left out, and the text they make together.
function bodyText(document) {
  var nodes = [];
  var text = '';
  var starts = [];
  var root = document.body || document.documentElement;
  var walker = document.createTreeWalker(root, 4, {
    acceptNode: function (node) {
      return /^(script|style|noscript)$/i.test(node.parentNode.nodeName) ? 2 : 1;
    },
  });
  for (var node = walker.nextNode(); node; node = walker.nextNode()) {
    nodes.push(node);
    starts.push(text.length);
    text += node.data;
  }
  return { root: root, nodes: nodes, starts: starts, text: text };
}

// Where a boundary point of the DOM lies in the body's text.
function offsetOf(document, flat, container, offset) {
  var point = document.createRange();
  point.setStart(container, offset);
  for (var i = 0; i < flat.nodes.length; i++) {
    var node = flat.nodes[i];
    if (node === container) return flat.starts[i] + offset;
    if (point.comparePoint(node, 0) > 0) return flat.starts[i];
  }
  return flat.text.length;
}

// The boundary point of the body's text at `offset`.
function pointAt(flat, offset) {
  for (var i = 0; i < flat.nodes.length; i++) {
    if (offset <= flat.starts[i] + flat.nodes[i].data.length) {
      return { node: flat.nodes[i], offset: offset - flat.starts[i] };
    }
  }
  var root = flat.root;
  return { node: root, offset: root.childNodes.length };
}

function clamp(value, low, high) {
  return Math.max(low, Math.min(high, value));
}

// One of IE's text ranges: `range` a DOM range over the page, or `control`
// with `start` and `end` in its value.
function TextRange(window, range, control, start, end) {
  compat.defineValue(this, 'window', window);
  compat.defineValue(this, 'range', range);
  compat.defineValue(this, 'control', control);
  compat.defineValue(this, 'start', start);
  compat.defineValue(this, 'end', end);
}

// The range's ends as offsets in the text they lie in.
TextRange.prototype.offsets = function () {
  if (this.control) return { text: this.control.value, start: this.start, end: this.end };
  var document = this.window.document;
  var flat = bodyText(document);
  return {
    text: flat.text,
    flat: flat,
    start: offsetOf(document, flat, this.range.startContainer, this.range.startOffset),
    end: offsetOf(document, flat, this.range.endContainer, this.range.endOffset),
  };
};

TextRange.prototype.setOffsets = function (offsets, start, end) {
  if (this.control) {
    this.start = start;
    this.end = end;
    return;
  }
  var from = pointAt(offsets.flat, start);
  var to = pointAt(offsets.flat, end);
  this.range.setStart(from.node, from.offset);
  this.range.setEnd(to.node, to.offset);
};

// Puts `text` or a fragment where the range is, which then collapses after it.
TextRange.prototype.replace = function (text, fragment) {
  if (this.control) {
    var value = this.control.value;
    this.control.value = value.slice(0, this.start) + text + value.slice(this.end);
    this.start += text.length;
    this.end = this.start;
    return;
  }
  this.range.deleteContents();
  var inserted = fragment || this.window.document.createTextNode(text);
  var last = fragment ? fragment.lastChild : inserted;
  this.range.insertNode(inserted);
  if (last) {
    this.range.setStartAfter(last);
  }
  this.range.collapse(true);
};

function rangeMember(name, value) {
  compat.defineValue(TextRange.prototype, name, value);
}

compat.defineAccessor(TextRange.prototype, 'text', function () {
  return this.control ? this.control.value.slice(this.start, this.end) : this.range.toString();
}, function (text) {
  this.replace(String(text), null);
});

compat.defineAccessor(TextRange.prototype, 'htmlText', function () {
  if (this.control) return this.text;
  var holder = this.window.document.createElement('div');
  holder.appendChild(this.range.cloneContents());
  return holder.innerHTML;
});

rangeMember('duplicate', function duplicate() {
  return new TextRange(this.window, this.range && this.range.cloneRange(), this.control, this.start, this.end);
});

rangeMember('collapse', function collapse(toStart) {
  var atStart = toStart === undefined || compat.comBoolean(toStart, true);
  if (this.control) {
    if (atStart) this.end = this.start;
    else this.start = this.end;
  } else {
    this.range.collapse(atStart);
  }
});

rangeMember('moveToElementText', function moveToElementText(element) {
  if (this.control || !element || element.nodeType !== 1) throw compat.ieError(-2147024809, 'Invalid argument.');
  this.range.selectNodeContents(element);
});

rangeMember('select', function select() {
  if (this.control) {
    this.control.focus();
    this.control.setSelectionRange(this.start, this.end);
    return;
  }
  var selection = this.window.getSelection();
  selection.removeAllRanges();
  selection.addRange(this.range.cloneRange());
});

rangeMember('parentElement', function parentElement() {
  if (this.control) return this.control;
  var node = this.range.commonAncestorContainer;
  return node.nodeType === 1 ? node : node.parentElement;
});

rangeMember('pasteHTML', function pasteHTML(html) {
  if (this.control) {
    this.replace(String(html), null);
    return;
  }
  this.replace('', this.range.createContextualFragment(String(html)));
});

// count: how far from the range's start to look (negative: backwards from
// its end); without it, to the range's end, or the page's when collapsed.
rangeMember('findText', function findText(wanted, count, flags) {
  var offsets = this.offsets();
  var backwards = typeof count === 'number' && count < 0;
  var collapsed = offsets.start === offsets.end;
  var found;
  if (backwards) {
    found = compat.findInText(offsets.text, wanted, offsets.end, true, flags || 0);
    if (found >= 0 && found < offsets.end + count) found = -1;
  } else {
    found = compat.findInText(offsets.text, wanted, offsets.start, false, flags || 0);
    var limit = typeof count === 'number' && count > 0 ? offsets.start + count
                : collapsed ? offsets.text.length : offsets.end;
    if (found >= 0 && found + String(wanted).length > limit) found = -1;
  }
  if (found < 0) return false;
  this.setOffsets(offsets, found, found + String(wanted).length);
  return true;
});

// Moves by characters, or to the whole text ("textedit"); the number of units
// moved.
function moveEnds(textRange, unit, count, which) {
  var offsets = textRange.offsets();
  var length = offsets.text.length;
  var kind = String(unit).toLowerCase();
  var steps = count === undefined ? 1 : Math.trunc(Number(count));
  var start = offsets.start;
  var end = offsets.end;
  var moved;
  if (kind === 'textedit') {
    var to = steps < 0 ? 0 : length;
    moved = (which === 'end' ? end : start) !== to ? (steps < 0 ? -1 : 1) : 0;
    if (which !== 'end') start = to;
    if (which !== 'start') end = to;
  } else if (kind === 'character') {
    var from = which === 'end' ? end : start;
    var target = clamp(from + steps, 0, length);
    moved = target - from;
    if (which === 'start') start = target;
    else if (which === 'end') end = target;
    else start = end = target;
  } else {
    compat.warn('text ranges move by "character" and "textedit", not by "' + unit + '"');
    return 0;
  }
  if (start > end) {
    if (which === 'start') end = start;
    else start = end;
  }
  textRange.setOffsets(offsets, start, end);
  return moved;
}

rangeMember('move', function move(unit, count) {
  this.collapse(true);
  return moveEnds(this, unit, count, 'both');
});
rangeMember('moveStart', function moveStart(unit, count) { return moveEnds(this, unit, count, 'start'); });
rangeMember('moveEnd', function moveEnd(unit, count) { return moveEnds(this, unit, count, 'end'); });

function compareOffsets(a, b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

function pointOf(textRange, end) {
  return end === 'start' ? { node: textRange.range.startContainer, offset: textRange.range.startOffset }
                         : { node: textRange.range.endContainer, offset: textRange.range.endOffset };
}

rangeMember('compareEndPoints', function compareEndPoints(how, other) {
  var ends = compat.endPoints(how);
  if (this.control) {
    var offset = ends.own === 'start' ? this.start : this.end;
    return compareOffsets(offset, ends.other === 'start' ? other.start : other.end);
  }
  var own = pointOf(this, ends.own);
  var theirs = pointOf(other, ends.other);
  var probe = this.window.document.createRange();
  probe.setStart(theirs.node, theirs.offset);
  return probe.comparePoint(own.node, own.offset);
});

rangeMember('setEndPoint', function setEndPoint(how, other) {
  var ends = compat.endPoints(how);
  if (this.control) {
    var offset = ends.other === 'start' ? other.start : other.end;
    if (ends.own === 'start') this.start = offset;
    else this.end = offset;
    if (this.start > this.end) {
      if (ends.own === 'start') this.end = this.start;
      else this.start = this.end;
    }
    return;
  }
  var point = pointOf(other, ends.other);
  if (ends.own === 'start') this.range.setStart(point.node, point.offset);
  else this.range.setEnd(point.node, point.offset);
});

rangeMember('isEqual', function isEqual(other) {
  return this.compareEndPoints('StartToStart', other) === 0 && this.compareEndPoints('EndToEnd', other) === 0;
});

rangeMember('inRange', function inRange(other) {
  return this.compareEndPoints('StartToStart', other) <= 0 && this.compareEndPoints('EndToEnd', other) >= 0;
});

rangeMember('scrollIntoView', function scrollIntoView(alignToTop) {
  this.parentElement().scrollIntoView(alignToTop === undefined ? true : compat.comBoolean(alignToTop, true));
});

// IE ran editing commands on the range's content, editable or not; the engine
// runs them only in editable content, so the page is made editable while the
// command runs. Copying goes to the desktop's clipboard as clipboardData
// does, where the engine copies only for the reader's own keys.
rangeMember('execCommand', function execCommand(command, userInterface, value) {
  var name = String(command).toLowerCase();
  if (name === 'copy') return this.window.clipboardData.setData('Text', this.text);
  var document = this.window.document;
  this.select();
  if (this.control || document.designMode === 'on' || this.parentElement().isContentEditable) {
    return document.execCommand(name, false, value);
  }
  document.designMode = 'on';
  try {
    this.select();
    return document.execCommand(name, false, value);
  } finally {
    document.designMode = 'off';
  }
});

['queryCommandEnabled', 'queryCommandState', 'queryCommandValue', 'queryCommandSupported'].forEach(function (name) {
  rangeMember(name, function (command) {
    return this.window.document[name](String(command));
  });
});

// The script tests make ranges over fields of their own.
compat.TextRange = TextRange;

// The range of the reader's selection: in the focused field a span of its
// value, else the selection's first range, else the start of the body.
function selectionRange(window) {
  var document = window.document;
  var active = document.activeElement;
  if (active && isTextControl(active)) {
    return new TextRange(window, null, active, active.selectionStart, active.selectionEnd);
  }
  var selection = window.getSelection();
  if (selection.rangeCount > 0) return new TextRange(window, selection.getRangeAt(0).cloneRange(), null, 0, 0);
  var range = document.createRange();
  range.setStart(document.body || document.documentElement, 0);
  return new TextRange(window, range, null, 0, 0);
}

function selectionType(window) {
  var active = window.document.activeElement;
  if (active && isTextControl(active)) return active.selectionStart !== active.selectionEnd ? 'Text' : 'None';
  return window.getSelection().type === 'Range' ? 'Text' : 'None';
}

function selectionObject(window) {
  var selection = {};
  compat.defineAccessor(selection, 'type', function () { return selectionType(window); });
  compat.defineValue(selection, 'createRange', function createRange() { return selectionRange(window); });
  compat.defineValue(selection, 'createRangeCollection', function createRangeCollection() {
    return [selectionRange(window)];
  });
  compat.defineValue(selection, 'empty', function empty() {
    var active = window.document.activeElement;
    if (active && isTextControl(active)) active.setSelectionRange(active.selectionEnd, active.selectionEnd);
    window.getSelection().removeAllRanges();
  });
  compat.defineValue(selection, 'clear', function clear() {
    var range = selectionRange(window);
    range.text = '';
  });
  return selection;
}

compat.onInstall('textrange', function (window) {
  var selections = new WeakMap(); // document -> its selection
  compat.defineAccessor(compat.membersOf(window.Document), 'selection', function () {
    if (this !== window.document) return undefined;
    var selection = selections.get(this);
    if (!selection) {
      selection = selectionObject(window);
      selections.set(this, selection);
    }
    return selection;
  });
  compat.defineAccessor(compat.membersOf(window.HTMLElement), 'createTextRange', function () {
    var element = this;
    if (element !== window.document.body && !isTextControl(element)) return undefined;
    return function createTextRange() {
      if (element !== window.document.body) {
        return new TextRange(window, null, element, 0, element.value.length);
      }
      var range = window.document.createRange();
      range.selectNodeContents(element);
      return new TextRange(window, range, null, 0, 0);
    };
  }, function (value) {
    Object.defineProperty(this, 'createTextRange', {
      value: value, writable: true, configurable: true, enumerable: true,
    });
  });
});
