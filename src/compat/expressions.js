// CSS expression(...) in the page's sheets, <style> blocks and linked ones
// (in @media blocks too, while their media apply), and in style attributes,
// which the engine's parser drops: each is evaluated as IE did, as script
// with `this` the element, and its value given to the element's style; again
// as the window is resized or scrolled and as the page changes. A value the
// page later sets itself on the element's style stays the page's.

var EXPRESSION = /([a-z-]+)\s*:\s*expression\s*\(/gi;

// The expressions of a declaration block: [{property, source}], the source
// running to the parenthesis that closes it.
compat.cssExpressions = function (text) {
  var found = [];
  var source = String(text);
  var match;
  EXPRESSION.lastIndex = 0;
  while ((match = EXPRESSION.exec(source)) !== null) {
    var at = compat.pastClosing(source, EXPRESSION.lastIndex, '(', ')');
    if (at < 0) break;
    found.push({ property: match[1].toLowerCase(), source: source.slice(EXPRESSION.lastIndex, at - 1).trim() });
    EXPRESSION.lastIndex = at;
  }
  return found;
};

// The rules of a sheet's text that hold expressions: [{selector, expressions,
// media}], media '' where the rule applies to all.
compat.cssExpressionRules = function (text) {
  var rules = [];
  compat.cssTextRules(text).forEach(function (rule) {
    var expressions = compat.cssExpressions(rule.declarations);
    if (expressions.length > 0) rules.push({ selector: rule.selector, expressions: expressions, media: rule.media });
  });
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
    var mine = ownValues(element);
    var current = element.style.getPropertyValue(expression.property);
    // The page's own value wins over an expression's.
    if (current !== '' && current !== mine[expression.property]) return;
    if (current !== text) element.style.setProperty(expression.property, text);
    mine[expression.property] = element.style.getPropertyValue(expression.property);
  }

  function ownValues(element) {
    if (!written.has(element)) written.set(element, {});
    return written.get(element);
  }

  // A rule whose media no longer apply takes back what its expressions
  // wrote, where the page has not written since.
  function withdraw(element, expression) {
    var mine = ownValues(element);
    if (!(expression.property in mine)) return;
    if (element.style.getPropertyValue(expression.property) === mine[expression.property]) {
      element.style.removeProperty(expression.property);
    }
    delete mine[expression.property];
  }

  // The sheets' rules, <style> blocks' and linked sheets', as the page has
  // parsed; linked sheets come once the page has loaded too.
  function readMarkup() {
    var owners = compat.sheetOwners(document);
    rules = [];
    for (var i = 0; i < owners.length; i++) rules = rules.concat(compat.cssExpressionRules(compat.sheetText(window, owners[i])));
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
      var applies = !rule.media || window.matchMedia(rule.media).matches;
      for (var i = 0; i < matched.length; i++) {
        rule.expressions.forEach(function (expression) {
          if (applies) {
            evaluate(matched[i], expression);
          } else {
            withdraw(matched[i], expression);
          }
        });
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
    window.addEventListener('load', function () {
      readMarkup();
      update();
    });
    observer = new window.MutationObserver(soon);
    observer.observe(document, { childList: true, subtree: true, attributes: true, characterData: true });
  });
});
