// CSS expression(...) in the page's sheets and style attributes, which the
// engine's parser drops: each is evaluated as IE did, as script with `this`
// the element, and its value given to the element's style; again as the
// window is resized or scrolled and as the page changes. A value the page
// later sets itself on the element's style stays the page's.

var EXPRESSION = /([a-z-]+)\s*:\s*expression\s*\(/gi;

// The expressions of a declaration block: [{property, source}], the source
// running to the parenthesis that closes it.
compat.cssExpressions = function (text) {
  var found = [];
  var source = String(text);
  var match;
  EXPRESSION.lastIndex = 0;
  while ((match = EXPRESSION.exec(source)) !== null) {
    var depth = 1;
    var at = EXPRESSION.lastIndex;
    var quote = null;
    for (; at < source.length && depth > 0; at++) {
      var c = source[at];
      if (quote) {
        if (c === quote) quote = null;
      } else if (c === '"' || c === "'") {
        quote = c;
      } else if (c === '(') {
        depth++;
      } else if (c === ')') {
        depth--;
      }
    }
    if (depth === 0) found.push({ property: match[1].toLowerCase(), source: source.slice(EXPRESSION.lastIndex, at - 1).trim() });
    EXPRESSION.lastIndex = at;
  }
  return found;
};

// The rules of a sheet's text that hold expressions: [{selector, expressions}].
compat.cssExpressionRules = function (text) {
  var rules = [];
  var plain = String(text).replace(/\/\*[\s\S]*?\*\//g, '');
  var at = 0;
  while (at < plain.length) {
    var open = plain.indexOf('{', at);
    if (open < 0) break;
    // The block ends at the brace that closes it, past those in expressions.
    var depth = 1;
    var end = open + 1;
    for (; end < plain.length && depth > 0; end++) {
      if (plain[end] === '{') depth++;
      if (plain[end] === '}') depth--;
    }
    var selector = plain.slice(at, open).trim();
    var expressions = compat.cssExpressions(plain.slice(open + 1, end - 1));
    if (expressions.length > 0 && selector.charAt(0) !== '@') rules.push({ selector: selector, expressions: expressions });
    at = end;
  }
  return rules;
};

// A value as IE gave it to a length: a bare number is in pixels.
var LENGTHS = /^(width|height|left|top|right|bottom|(min|max)-(width|height)|margin.*|padding.*|font-size|line-height|text-indent)$/;

compat.expressionValue = function (property, value) {
  if (typeof value === 'number' && isFinite(value) && LENGTHS.test(property)) return Math.round(value) + 'px';
  return value === null || value === undefined ? '' : String(value);
};

compat.onInstall('expressions', function (window) {
  var document = window.document;
  var compiled = {}; // source -> function
  var failed = {};
  var rules = [];
  var written = new WeakMap(); // element -> {property: the value written}
  var tracked = [];

  function evaluate(element, expression) {
    var run = compiled[expression.source];
    if (!run) {
      try {
        run = compiled[expression.source] = new window.Function('return (' + expression.source + '\n);');
      } catch (error) {
        if (!failed[expression.source]) compat.warn('the expression ' + expression.source + ' is not valid: ' + error);
        failed[expression.source] = true;
        return;
      }
    }
    var value;
    try {
      value = run.call(element);
    } catch (error) {
      if (!failed[expression.source]) compat.warn('the expression ' + expression.source + ' failed: ' + error);
      failed[expression.source] = true;
      return;
    }
    var text = compat.expressionValue(expression.property, value);
    var mine = written.get(element) || {};
    var current = element.style.getPropertyValue(expression.property);
    // The page's own value wins over an expression's.
    if (current !== '' && current !== mine[expression.property]) return;
    if (current !== text) element.style.setProperty(expression.property, text);
    mine[expression.property] = element.style.getPropertyValue(expression.property);
    written.set(element, mine);
  }

  function readMarkup() {
    var styles = document.getElementsByTagName('style');
    rules = [];
    for (var i = 0; i < styles.length; i++) rules = rules.concat(compat.cssExpressionRules(styles[i].textContent));
    tracked = [];
    var styled = document.querySelectorAll('[style*="expression" i]');
    for (var j = 0; j < styled.length; j++) {
      tracked.push({ element: styled[j], expressions: compat.cssExpressions(styled[j].getAttribute('style')) });
    }
  }

  var observer = null;
  function update() {
    rules.forEach(function (rule) {
      var matched;
      try {
        matched = document.querySelectorAll(rule.selector);
      } catch (error) {
        return;
      }
      for (var i = 0; i < matched.length; i++) {
        rule.expressions.forEach(function (expression) { evaluate(matched[i], expression); });
      }
    });
    tracked.forEach(function (entry) {
      entry.expressions.forEach(function (expression) { evaluate(entry.element, expression); });
    });
    // The layer's own writes are no change of the page's.
    if (observer) observer.takeRecords();
  }

  var pending = false;
  function soon() {
    if (pending) return;
    pending = true;
    window.requestAnimationFrame(function () {
      pending = false;
      update();
    });
  }

  compat.whenParsed(document, function () {
    readMarkup();
    update();
    window.addEventListener('resize', update);
    window.addEventListener('scroll', update);
    window.addEventListener('load', update);
    observer = new window.MutationObserver(soon);
    observer.observe(document, { childList: true, subtree: true, attributes: true, characterData: true });
  });
});
