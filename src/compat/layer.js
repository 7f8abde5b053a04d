// The compatibility layer gives the book's own pages what Internet Explorer
// 6-8 gave them and WebKit lacks. Pages of any other scheme (a web page in a
// popup) keep the engine exactly as it is.
if (location.protocol !== 'quire-book:') return;

// What the files of the layer share. Each file adds its functions and an
// installer; run.js installs them all once every file is read.
var compat = {
  settings: settings,
  installers: [],
};

compat.onInstall = function (name, install) {
  compat.installers.push({ name: name, install: install });
};

// Members IE had are not enumerable, so a for...in loop over an element or
// the navigator sees what it saw in IE.
compat.defineValue = function (target, name, value) {
  Object.defineProperty(target, name, { value: value, writable: true, configurable: true, enumerable: false });
};

compat.defineAccessor = function (target, name, get, set) {
  Object.defineProperty(target, name, { get: get, set: set, configurable: true, enumerable: false });
};

// An error as IE's script engine raised it: pages read `number` and
// `description` as well as `message`.
compat.ieError = function (number, description) {
  var error = new Error(description);
  compat.defineValue(error, 'number', number);
  compat.defineValue(error, 'description', description);
  return error;
};

// What the layer could not give a page goes to the console, which the
// viewer writes out when it traces: that is how a book that needs more is
// diagnosed.
compat.warn = function (text) {
  if (typeof console !== 'undefined') console.warn('Quire compatibility: ' + text);
};
