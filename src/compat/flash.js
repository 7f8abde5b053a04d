// The Flash player as IE pages knew it. Detection scripts find it before any
// movie is in the page, in navigator.plugins and navigator.mimeTypes and as
// ActiveXObject("ShockwaveFlash.ShockwaveFlash"); the player is configured
// here and loaded once the page holds a movie, in its markup or inserted
// later by a script; a movie's FSCommand reaches the page's
// <script for="id" event="FSCommand(command, args)"> blocks, or else its
// <id>_DoFSCommand function.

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

// A movie's FSCommand, for the movie named `name` (its id, else its name):
// IE raised it to the page's <script for event> blocks, which usually call
// <name>_DoFSCommand; without such a block that function is called, as the
// VBScript glue of Flash's own page templates did. A handler that throws
// does so on its own, not into the player.
compat.dispatchFsCommand = function (window, name, command, args) {
  var handlers = compat.scriptEventHandlers(window.document, name, 'FSCommand');
  if (handlers.length === 0 && typeof window[name + '_DoFSCommand'] === 'function') {
    handlers = [window[name + '_DoFSCommand']];
  }
  if (handlers.length === 0) {
    compat.warn('FSCommand "' + command + '" of the movie "' + name + '" has no handler');
    return;
  }
  handlers.forEach(function (handler) {
    try {
      handler.call(window, String(command), String(args));
    } catch (error) {
      window.setTimeout(function () { throw error; });
    }
  });
};

function isPlayer(element) {
  return /^RUFFLE-/.test(element.tagName);
}

function hookFsCommand(element, window) {
  element.onFSCommand = function (command, args) {
    var name = element.id || element.getAttribute('name');
    if (name) {
      compat.dispatchFsCommand(window, name, command, args);
    } else {
      compat.warn('FSCommand "' + command + '" of a movie without id or name');
    }
  };
}

// The player's settings: movies play at once, without its splash screen or
// unmute overlay, and the book's own movies may call the page and navigate,
// as they did in the Flash plug-in. Its files come from the viewer's folder,
// as a script adds it rather than a tag. `renderer`, when the viewer names
// one, is the one the player tries first. `fonts` are the desktop's fonts
// the viewer chose for device text ({sources, defaults}): the player carries
// one font without Hangul, and falls back to its defaults for any name it
// does not know (굴림, 돋움...).
compat.playerConfig = function (config, playerUrl, renderer, fonts) {
  config.autoplay = 'on';
  config.unmuteOverlay = 'hidden';
  config.splashScreen = false;
  config.allowScriptAccess = true;
  config.openUrlMode = 'allow';
  config.publicPath = playerUrl;
  if (renderer) config.preferredRenderer = renderer;
  if (fonts && fonts.sources && fonts.sources.length > 0) {
    config.fontSources = fonts.sources.slice();
    config.defaultFonts = JSON.parse(JSON.stringify(fonts.defaults || {}));
  }
  return config;
};

// The player fetches its fonts only once its code has loaded and compiled,
// then waits for them before the movie's first frame. Fetched as soon as the
// page holds a movie instead, they arrive while the code compiles; the
// page's fetch hands the player the bytes already there, once per page for
// every movie in it, and leaves every other request alone.
compat.prefetchFonts = function (window, urls) {
  var kept = {};
  urls.forEach(function (url) {
    kept[url] = window.fetch(url).then(function (response) {
      return response.ok ? response.arrayBuffer() : null;
    }).catch(function () { return null; });
  });
  var pageFetch = window.fetch;
  window.fetch = function fetch(input, init) {
    var bytes = typeof input === 'string' && Object.prototype.hasOwnProperty.call(kept, input) ? kept[input] : null;
    if (!bytes) return pageFetch.apply(this, arguments);
    return bytes.then(function (buffer) {
      return buffer ? new window.Response(buffer) : pageFetch.call(window, input, init);
    });
  };
};

function holdsMovie(node) {
  return /^(EMBED|OBJECT)$/.test(node.nodeName) || node.querySelector('embed, object') !== null;
}

// The player is loaded once the page is parsed if it holds a movie, or when
// a script inserts one later; the player then finds later ones itself.
function watchMovies(window) {
  var document = window.document;
  var playerScript = compat.settings.playerUrl + 'ruffle.js';
  var parsed = false;
  var loaded = false;
  function loadPlayer() {
    if (loaded) return;
    loaded = true;
    var fonts = compat.settings.movieFonts;
    if (fonts && fonts.sources.length > 0) compat.prefetchFonts(window, fonts.sources);
    var script = document.createElement('script');
    script.src = playerScript;
    (document.head || document.documentElement).appendChild(script);
  }
  new window.MutationObserver(function (mutations) {
    mutations.forEach(function (mutation) {
      Array.prototype.forEach.call(mutation.addedNodes, function (node) {
        if (node.nodeType !== 1) return;
        if (parsed && holdsMovie(node)) loadPlayer();
        if (isPlayer(node)) hookFsCommand(node, window);
        Array.prototype.filter.call(node.getElementsByTagName('*'), isPlayer).forEach(function (player) {
          hookFsCommand(player, window);
        });
      });
    });
  }).observe(document, { childList: true, subtree: true });
  document.addEventListener('DOMContentLoaded', function () {
    parsed = true;
    if (holdsMovie(document)) loadPlayer();
  });
}

compat.onInstall('player', function (window) {
  window.RufflePlayer = window.RufflePlayer || {};
  window.RufflePlayer.config = compat.playerConfig(window.RufflePlayer.config || {}, compat.settings.playerUrl,
                                                   compat.settings.movieRenderer, compat.settings.movieFonts);
  watchMovies(window);
});

compat.onInstall('flash', function (window) {
  var prototype = window.Navigator.prototype;
  var nativePlugins = Object.getOwnPropertyDescriptor(prototype, 'plugins').get;
  var nativeMimeTypes = Object.getOwnPropertyDescriptor(prototype, 'mimeTypes').get;
  var lists = null;
  function listsOf(navigator) {
    if (!lists) lists = compat.flashPluginLists(nativePlugins.call(navigator), nativeMimeTypes.call(navigator));
    return lists;
  }
  compat.defineAccessor(prototype, 'plugins', function () { return listsOf(this).plugins; });
  compat.defineAccessor(prototype, 'mimeTypes', function () { return listsOf(this).mimeTypes; });
});
