// document.cookie in the book's pages. The engine keeps no cookies for the
// book's scheme, where Internet Explorer kept a local page's as a web
// site's: the viewer keeps them for the book, and a page reads and writes
// them through a prompt that the viewer answers at once.
compat.onInstall('cookies', function (window) {
  var marker = compat.settings.cookiePrompt;
  if (!marker) return;
  var ask = compat.prompt;
  compat.defineAccessor(window.document, 'cookie', function () {
    var answer = ask(marker, JSON.stringify({ path: window.location.pathname }));
    return typeof answer === 'string' ? answer : '';
  }, function (text) {
    ask(marker, JSON.stringify({ path: window.location.pathname, cookie: String(text) }));
  });
});
