// The Flash player as IE pages detected it, before any movie is in the page:
// in navigator.plugins and navigator.mimeTypes and as
// ActiveXObject("ShockwaveFlash.ShockwaveFlash"). The player itself comes
// with the first movie (player.js).

// The player's version as detection scripts read it, the one its own plugin
// entry names ("Shockwave Flash 32.0 r0").
compat.FLASH_VERSION = 'WIN 32,0,0,0';
var FLASH_PLUGIN = { name: 'Shockwave Flash', description: 'Shockwave Flash 32.0 r0', filename: 'ruffle.js' };
var FLASH_TYPES = [
  { type: 'application/x-shockwave-flash', suffixes: 'swf' },
  { type: 'application/futuresplash', suffixes: 'spl' },
];

// The Flash control that detection scripts create: it answers
// GetVariable("$version") and FlashVersion(), and shows no movie.
compat.flashDetector = function () {
  var control = {};
  compat.defineValue(control, 'GetVariable', function GetVariable(name) {
    return String(name) === '$version' ? compat.FLASH_VERSION : null;
  });
  compat.defineValue(control, 'FlashVersion', function FlashVersion() {
    return Number(/(\d+),(\d+)/.exec(compat.FLASH_VERSION)[1]) * 65536;
  });
  return control;
};

compat.registerControl('flash', /^shockwaveflash\.shockwaveflash(\.\d+)?$/i, compat.flashDetector);

// A list as the navigator's plugin and MIME type arrays are: indexes, names
// as members, length, item() and namedItem().
function namedList(items, keyOf) {
  var list = {};
  items.forEach(function (item, index) {
    list[index] = item;
    compat.defineValue(list, keyOf(item), item);
  });
  compat.defineValue(list, 'length', items.length);
  compat.defineValue(list, 'item', function item(index) { return items[index >>> 0] || null; });
  compat.defineValue(list, 'namedItem', function namedItem(name) {
    return items.filter(function (item) { return keyOf(item) === String(name); })[0] || null;
  });
  compat.defineValue(list, Symbol.iterator, function () { return items[Symbol.iterator](); });
  return list;
}

// navigator.plugins and navigator.mimeTypes with the Flash player added to
// the engine's own entries. Its file name is the player's, so the player
// takes the entry for its own and plays the movies itself.
compat.flashPluginLists = function (nativePlugins, nativeMimeTypes) {
  var plugin;
  var types = FLASH_TYPES.map(function (type) {
    var mimeType = { type: type.type, description: 'Shockwave Flash', suffixes: type.suffixes };
    compat.defineAccessor(mimeType, 'enabledPlugin', function () { return plugin; });
    return mimeType;
  });
  plugin = namedList(types, function (type) { return type.type; });
  Object.keys(FLASH_PLUGIN).forEach(function (key) { compat.defineValue(plugin, key, FLASH_PLUGIN[key]); });
  var plugins = Array.prototype.filter.call(nativePlugins, function (entry) { return entry.name !== FLASH_PLUGIN.name; });
  var mimeTypes = Array.prototype.filter.call(nativeMimeTypes, function (entry) {
    return !FLASH_TYPES.some(function (type) { return type.type === entry.type; });
  });
  var pluginList = namedList(plugins.concat([plugin]), function (entry) { return entry.name; });
  compat.defineValue(pluginList, 'refresh', function refresh() {});
  return { plugins: pluginList, mimeTypes: namedList(mimeTypes.concat(types), function (entry) { return entry.type; }) };
};

compat.onInstall('flash', function (window) {
  var prototype = window.Navigator.prototype;
  var nativePlugins = Object.getOwnPropertyDescriptor(prototype, 'plugins').get;
  var nativeMimeTypes = Object.getOwnPropertyDescriptor(prototype, 'mimeTypes').get;
  var lists = null;
  function listsOf(navigator) {
    if (!lists) lists = compat.flashPluginLists(nativePlugins.call(navigator), nativeMimeTypes.call(navigator));
    return lists;
  }
  compat.defineAccessor(window.navigator, 'plugins', function () { return listsOf(this).plugins; });
  compat.defineAccessor(window.navigator, 'mimeTypes', function () { return listsOf(this).mimeTypes; });
});
