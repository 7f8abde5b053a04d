// The browser the book's pages see: Internet Explorer 8 on Windows XP, the
// browser most of these books were made for. Pages that branch on IE then
// take the way this layer supports (attachEvent, ActiveXObject, document.all
// all answer as IE); pages that test for standard features still find the
// engine's own. The languages are the viewer's locale, in IE's form.

compat.IDENTITY = {
  userAgent: 'Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 5.1; Trident/4.0)',
  appName: 'Microsoft Internet Explorer',
  appVersion: '4.0 (compatible; MSIE 8.0; Windows NT 5.1; Trident/4.0)',
  platform: 'Win32',
};

// The region IE left out of a language's name, because it is the language's
// main one: Korean Windows said "ko", American "en-us".
var MAIN_REGIONS = {
  ar: 'sa', cs: 'cz', da: 'dk', de: 'de', el: 'gr', es: 'es', fi: 'fi', fr: 'fr', he: 'il', hu: 'hu', it: 'it',
  ja: 'jp', ko: 'kr', nl: 'nl', pl: 'pl', pt: 'pt', ru: 'ru', sv: 'se', th: 'th', tr: 'tr', uk: 'ua', vi: 'vn',
};

// IE's name for the language of a tag such as "ko-KR": lower case, without
// the region when it is the language's main one.
compat.ieLanguage = function (tag) {
  var parts = String(tag).toLowerCase().split('-');
  var language = parts[0];
  var region = parts[1];
  return !region || MAIN_REGIONS[language] === region ? language : language + '-' + region;
};

compat.onInstall('navigator', function (window) {
  var navigator = window.navigator;
  Object.keys(compat.IDENTITY).forEach(function (name) {
    var value = compat.IDENTITY[name];
    compat.defineAccessor(navigator, name, function () { return value; });
  });
  var language = compat.ieLanguage(compat.settings.language);
  ['userLanguage', 'browserLanguage', 'systemLanguage'].forEach(function (name) {
    compat.defineAccessor(navigator, name, function () { return language; });
  });
});
