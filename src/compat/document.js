// The document's own lookups as IE 6 and 7 made them, which most pages use
// at once: getElementById that also finds a name (quiz pages rely on it) and
// createElement given markup.

compat.onInstall('document', function (window) {
  var Document = window.Document;
  var document = window.document;
  var byId = Document.prototype.getElementById;
  compat.defineValue(document, 'getElementById', function getElementById(id) {
    var found = byId.apply(this, arguments);
    if (found !== null || id === undefined || id === null || id === '') return found;
    return this.getElementsByName(String(id))[0] || null;
  });

  // IE made an element from its markup, the only way it had to name a radio
  // button made by script: createElement("<input type='radio' name='q1'>").
  // A template parses it as it would be parsed in place, a table's row too.
  var create = Document.prototype.createElement;
  compat.defineValue(document, 'createElement', function createElement(tagName) {
    var markup = String(tagName);
    if (!/^\s*</.test(markup)) return create.apply(this, arguments);
    var template = create.call(this, 'template');
    template.innerHTML = markup.trim();
    var element = template.content.firstElementChild;
    if (!element) throw compat.ieError(-2147024809, 'Invalid argument.');
    return this.adoptNode(element);
  });
});
