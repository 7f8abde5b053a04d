// Style as IE gave it: element.currentStyle (its filter from the style
// sheets too, and hasLayout), document.createStyleSheet with
// the sheet's cssText (addRule and removeRule the engine has), IE filters in
// style.filter (drawn by the filters part), and a declaration's pixelLeft and
// posLeft family and its getAttribute, setAttribute and removeAttribute.

// A computed value in IE's form: colours as "#rrggbb", a fully transparent
// one as "transparent"; lengths and keywords stay as the engine gives them
// ("77px").
compat.ieStyleValue = function (value) {
  var match = /^rgba?\(\s*(\d+),\s*(\d+),\s*(\d+)(?:,\s*([\d.]+))?\s*\)$/.exec(value);
  if (!match) return value;
  if (match[4] !== undefined && Number(match[4]) === 0) return 'transparent';
  return '#' + match.slice(1, 4).map(function (part) {
    var hex = Number(part).toString(16);
    return hex.length < 2 ? '0' + hex : hex;
  }).join('');
};

var ALPHA = /alpha\s*\(([^)]*)\)/i;
var OPACITY = /(opacity\s*=\s*)(-?[\d.]+)/i;

// The opacity (0 to 1) that an IE filter text gives through its alpha
// filter ("alpha(opacity=50)", "progid:DXImageTransform.Microsoft.Alpha(
// Opacity=50)"), or null when it has none.
compat.ieFilterOpacity = function (text) {
  var alpha = ALPHA.exec(String(text));
  var opacity = alpha && OPACITY.exec(alpha[1]);
  if (!opacity) return null;
  return Math.min(100, Math.max(0, Number(opacity[2]))) / 100;
};

// `text` with its alpha filter's opacity set to `percent`, added when it has
// none.
compat.withFilterOpacity = function (text, percent) {
  var value = Math.min(100, Math.max(0, Math.round(Number(percent))));
  var current = String(text || '');
  var alpha = ALPHA.exec(current);
  if (alpha && OPACITY.test(alpha[1])) {
    var inner = alpha[1].replace(OPACITY, function (all, name) { return name + value; });
    return current.slice(0, alpha.index) + alpha[0].replace(alpha[1], inner) + current.slice(alpha.index + alpha[0].length);
  }
  return (current ? current + ' ' : '') + 'alpha(opacity=' + value + ')';
};

// A length's number and unit ("2.5em" gives {number: 2.5, unit: "em"}); null
// for anything else ("auto", "").
compat.cssLength = function (value) {
  var match = /^\s*([-+]?(?:\d+\.?\d*|\.\d+))([a-z%]*)\s*$/i.exec(String(value));
  return match ? { number: Number(match[1]), unit: match[2].toLowerCase() } : null;
};

var PIXELS_PER_UNIT = { px: 1, '': 1, pt: 96 / 72, pc: 16, in: 96, cm: 96 / 2.54, mm: 96 / 25.4 };

// IE's pixelLeft family: a declared length in whole pixels, 0 where none is
// declared. `laidOut()` gives the engine's pixels for lengths whose unit needs
// the layout (em, %), null where the declaration belongs to no element.
compat.pixelsOf = function (value, laidOut) {
  var length = compat.cssLength(value);
  if (!length) return 0;
  var perUnit = PIXELS_PER_UNIT[length.unit];
  var pixels = perUnit !== undefined ? length.number * perUnit : laidOut();
  return pixels === null || isNaN(pixels) ? Math.round(length.number) : Math.round(pixels);
};

// IE's posLeft family: a declared length in its own unit, and the length a
// number gives in the unit already declared (pixels where none is).
compat.posOf = function (value) {
  var length = compat.cssLength(value);
  return length ? length.number : 0;
};

compat.withPos = function (value, number) {
  var length = compat.cssLength(value);
  return String(Number(number)) + (length && length.unit ? length.unit : 'px');
};

// A CSS string literal for `text`.
function cssString(text) {
  return '"' + String(text).replace(/["\\]/g, '\\$&').replace(/\n/g, '\\a ') + '"';
}

// Elements that IE laid out as blocks of their own whatever their style.
var LAID_OUT = /^(HTML|BODY|IMG|TABLE|TR|TH|TD|INPUT|BUTTON|SELECT|TEXTAREA|IFRAME|OBJECT|EMBED|APPLET|HR|MARQUEE|FIELDSET|LEGEND)$/;

// IE's hasLayout: whether the element is laid out as a block of its own, as
// IE's layout gave its own elements and those whose style asks for one
// (a width or height, zoom, floating, absolute place, inline-block).
compat.hasLayout = function (element, computed) {
  if (LAID_OUT.test(element.nodeName)) return true;
  var style = element.style;
  var declared = function (value, none) { return !!value && value !== none; };
  return computed.position === 'absolute' || computed.position === 'fixed' || computed.cssFloat !== 'none'
         || computed.display === 'inline-block' || declared(style.width, 'auto') || declared(style.height, 'auto')
         || declared(style.zoom, 'normal');
};

// The IE filter that the sheets' rules give `element`, the last rule's where
// several do; '' where none does. The engine drops IE's filters from the
// sheets it parses, so their text is read.
var IE_FILTER = /(?:^|;)\s*filter\s*:\s*([^;]+)/i;
function sheetFilterOf(element, rulesOf) {
  var filter = '';
  rulesOf().forEach(function (rule) {
    if (compat.matchesSelector(element, rule.selector)) filter = rule.filter;
  });
  return filter;
}

function currentStyleOf(element, window, rulesOf) {
  var computed = window.getComputedStyle(element);
  function read(name) {
    if (name === 'styleFloat') return computed.cssFloat;
    if (name === 'hasLayout') return compat.hasLayout(element, computed);
    if (name === 'filter') return element.style.filter || sheetFilterOf(element, rulesOf);
    var value = computed[name];
    return typeof value === 'string' ? compat.ieStyleValue(value) : value;
  }
  return new Proxy(computed, {
    get: function (target, key) {
      if (key === 'getAttribute') return function getAttribute(name) { return read(String(name)); };
      if (typeof key !== 'string') return target[key];
      var value = read(key);
      return typeof value === 'function' ? value.bind(target) : value;
    },
    // IE's currentStyle could not be written; writes change nothing.
    set: function () { return true; },
  });
}

var owners = new WeakMap(); // an element's declaration -> the element

// pixelLeft, posLeft and their siblings on every declaration: read from its
// value and the layout, written as its value.
function installPositions(window) {
  var declarations = compat.membersOf(window.CSSStyleDeclaration);
  ['Left', 'Top', 'Width', 'Height', 'Right', 'Bottom'].forEach(function (side) {
    var property = side.toLowerCase();
    compat.defineAccessor(declarations, 'pixel' + side, function () {
      var owner = owners.get(this);
      return compat.pixelsOf(this[property], function () {
        return owner ? parseFloat(window.getComputedStyle(owner)[property]) : null;
      });
    }, function (value) {
      this[property] = Math.round(Number(value)) + 'px';
    });
    compat.defineAccessor(declarations, 'pos' + side, function () {
      return compat.posOf(this[property]);
    }, function (value) {
      this[property] = compat.withPos(this[property], value);
    });
  });
}

function installFilters(window) {
  var Declaration = window.CSSStyleProperties || window.CSSStyleDeclaration;
  var native = Object.getOwnPropertyDescriptor(Declaration.prototype, 'filter');
  if (!native || !native.set) throw new Error('the engine keeps style.filter elsewhere');
  var ieFilters = new WeakMap(); // declaration -> IE filter text

  // A standard filter value goes to the engine; an IE one is kept as written
  // and drawn with the engine's effects.
  var getFilter = function () {
    return ieFilters.has(this) ? ieFilters.get(this) : native.get.call(this);
  };
  // The filters part draws it.
  var setFilter = function (value) {
    var text = value === null || value === undefined ? '' : String(value);
    var hadIeFilter = ieFilters.has(this);
    if (text === '' || window.CSS.supports('filter', text)) {
      ieFilters.delete(this);
      if (hadIeFilter) compat.drawIeFilter(this, '', owners.get(this));
      native.set.call(this, text);
      return;
    }
    ieFilters.set(this, text);
    native.set.call(this, '');
    compat.needPart('filters');
    compat.drawIeFilter(this, text, owners.get(this));
  };
  // Each declaration of an element or a sheet's rule takes the member as a
  // script first asks for it: the engine's prototype of declarations holds
  // hundreds of members, which it would all make in every frame if a script
  // added one there. An element's declaration remembers its element.
  var given = new WeakSet();
  [window.HTMLElement, window.CSSStyleRule].forEach(function (type) {
    var nativeStyle = Object.getOwnPropertyDescriptor(type.prototype, 'style');
    compat.defineAccessor(type.prototype, 'style', function () {
      var declaration = nativeStyle.get.call(this);
      if (!given.has(declaration)) {
        given.add(declaration);
        if (type === window.HTMLElement) owners.set(declaration, this);
        compat.defineAccessor(declaration, 'filter', getFilter, setFilter);
      }
      return declaration;
    }, nativeStyle.set);
  });
}

// IE's style objects named their properties as attributes: getAttribute,
// setAttribute and removeAttribute (which says whether there was a value to
// remove) read and write the property of that name, "filter" included.
function installStyleAttributes(window) {
  var declarations = compat.membersOf(window.CSSStyleDeclaration);
  function property(name) {
    var key = String(name);
    return key === 'styleFloat' || key === 'float' ? 'cssFloat' : key;
  }
  compat.defineValue(declarations, 'getAttribute', function getAttribute(name) {
    var value = this[property(name)];
    return value === undefined ? null : value;
  });
  compat.defineValue(declarations, 'setAttribute', function setAttribute(name, value) {
    this[property(name)] = value;
  });
  compat.defineValue(declarations, 'removeAttribute', function removeAttribute(name) {
    var key = property(name);
    var had = typeof this[key] === 'string' && this[key] !== '';
    this[key] = '';
    return had;
  });
}

compat.onInstall('style', function (window) {
  var filterRules = null;
  function rulesOf() {
    if (!filterRules) {
      filterRules = [];
      compat.sheetRules(window).forEach(function (rule) {
        var declared = IE_FILTER.exec(rule.declarations);
        if (declared && !window.CSS.supports('filter', declared[1].trim())) {
          filterRules.push({ selector: rule.selector, filter: declared[1].trim() });
        }
      });
    }
    return filterRules;
  }
  compat.defineAccessor(compat.membersOf(window.Element), 'currentStyle', function () {
    return currentStyleOf(this, window, rulesOf);
  });

  compat.defineValue(compat.membersOf(window.Document), 'createStyleSheet', function createStyleSheet(href, index) {
    var style = this.createElement('style');
    if (href) style.textContent = '@import url(' + cssString(href) + ');';
    var sheets = this.styleSheets;
    var before = typeof index === 'number' && index >= 0 && index < sheets.length ? sheets[index].ownerNode : null;
    if (before && before.parentNode) {
      before.parentNode.insertBefore(style, before);
    } else {
      (this.head || this.getElementsByTagName('head')[0] || this.documentElement).appendChild(style);
    }
    return style.sheet;
  });

  // A sheet's cssText replaces its rules in place, so the object the page
  // holds stays the sheet it changed.
  var StyleSheet = window.CSSStyleSheet;
  compat.defineAccessor(StyleSheet.prototype, 'cssText', function () {
    return Array.prototype.map.call(this.cssRules, function (rule) { return rule.cssText; }).join('\n');
  }, function (text) {
    var parsed = new StyleSheet();
    parsed.replaceSync(String(text));
    while (this.cssRules.length > 0) this.deleteRule(0);
    for (var i = 0; i < parsed.cssRules.length; i++) this.insertRule(parsed.cssRules[i].cssText, i);
  });

  installPositions(window);
  installStyleAttributes(window);
  installFilters(window);
});
