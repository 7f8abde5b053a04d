// The Flash player in the book's pages: configured and loaded once the page
// holds a movie, in its markup or inserted later by a script; a movie's
// FSCommand reaches the page's <script for="id" event="FSCommand(command,
// args)"> blocks, or else its <id>_DoFSCommand function.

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


// The player sends an FSCommand while it runs the movie's frame, when it
// takes no call into the movie: the handlers run as soon as the frame is
// done, so that they can script the movie (GetVariable answers). The
// movie's name is that of `named`, where given (a player that took the movie
// over from another, movierecovery.js), else of the element.
compat.hookFsCommand = function (element, window, named) {
  element.onFSCommand = function (command, args) {
    // The movie's print actions come as FSCommands of their own (movieprint.js).
    if (compat.printByCommand && compat.printByCommand(element, command, args)) return;
    var source = named || element;
    var name = source.id || source.getAttribute('name');
    if (!name) {
      compat.warn('FSCommand "' + command + '" of a movie without id or name');
      return;
    }
    Promise.resolve().then(function () { compat.dispatchFsCommand(window, name, command, args); });
  };
};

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

var MOVIE_ADDRESS = /\.swf([?#]|$)/i;
var MOVIE_TYPE = /^application\/x-shockwave-flash$/i;
var FLASH_OBJECT = /d27cdb6e-ae6d-11cf-96b8-444553540000/i;

// The address of an element's movie, or null where it holds none.
function movieAddress(element) {
  var address = element.getAttribute('data') || element.getAttribute('src');
  if (!address) {
    var param = element.querySelector('param[name="movie" i], param[name="src" i]');
    address = param && param.getAttribute('value');
  }
  if (!address) return null;
  var flash = MOVIE_TYPE.test(element.getAttribute('type') || '') ||
              FLASH_OBJECT.test(element.getAttribute('classid') || '') || /^RUFFLE-/.test(element.nodeName);
  return flash || MOVIE_ADDRESS.test(address) ? address : null;
}

// The query by which the page asks for a device font: the book's movies it
// holds, so that the scheme gives the font only where one of them may draw
// device text. A movie from elsewhere, or none found, asks for the font
// itself.
compat.movieFontQuery = function (document) {
  var paths = [];
  var elsewhere = false;
  Array.prototype.forEach.call(document.querySelectorAll('object, embed, ruffle-object, ruffle-embed'), function (element) {
    var address = movieAddress(element);
    if (address === null) return;
    var url;
    try {
      url = new URL(address, document.baseURI);
    } catch (error) {
      return;
    }
    if (url.protocol !== document.location.protocol) {
      elsewhere = true;
    } else if (paths.indexOf(url.pathname) < 0) {
      paths.push(url.pathname);
    }
  });
  if (elsewhere || paths.length === 0) return '';
  return '?' + paths.sort().map(function (path) { return 'movie=' + encodeURIComponent(path); }).join('&');
};

// The player fetches its fonts only once its code has loaded and compiled,
// then waits for them before the movie's first frame. Fetched as soon as the
// page holds a movie instead, they arrive while the code compiles; the
// page's fetch hands the player the bytes already there, once per page and
// set of movies, and leaves every other request alone. A movie the page
// inserts later asks again with the movies then in the page.
compat.prefetchFonts = function (window, urls) {
  var kept = {};
  var pageFetch = window.fetch;
  function fontFor(url) {
    var request = url + compat.movieFontQuery(window.document);
    if (!Object.prototype.hasOwnProperty.call(kept, request)) {
      kept[request] = pageFetch.call(window, request).then(function (response) {
        return response.ok ? response.arrayBuffer() : null;
      }).catch(function () { return null; });
    }
    return kept[request];
  }
  urls.forEach(fontFor);
  window.fetch = function fetch(input, init) {
    if (typeof input !== 'string' || urls.indexOf(input) < 0) return pageFetch.apply(this, arguments);
    return fontFor(input).then(function (buffer) {
      return buffer ? new window.Response(buffer) : pageFetch.call(window, input, init);
    });
  };
};

// The player's code is added to the page, which it then serves itself; the
// movies the page inserts later it finds itself too.
function loadPlayer(window) {
  var document = window.document;
  var fonts = compat.settings.movieFonts;
  if (fonts && fonts.sources.length > 0) compat.prefetchFonts(window, fonts.sources);
  var script = document.createElement('script');
  script.src = compat.settings.playerUrl + 'ruffle.js';
  (document.head || document.documentElement).appendChild(script);
}

// Installed once the page holds a movie, in its markup or inserted later by
// a script.
compat.onInstall('player', function (window) {
  window.RufflePlayer = window.RufflePlayer || {};
  window.RufflePlayer.config = compat.playerConfig(window.RufflePlayer.config || {}, compat.settings.playerUrl,
                                                   compat.settings.movieRenderer, compat.settings.movieFonts);
  loadPlayer(window);
  compat.needPart('movieHandles');
  compat.needPart('movieText');
  // The movies' byte counts as their files give them.
  compat.needPart('movieBytes');
  // Typing into a movie's fields through an input method.
  compat.needPart('ime');
  // Flash's print actions.
  compat.needPart('moviePrint');
  // A movie whose player fails comes back in a new one.
  compat.needPart('movieRecovery');
  // The players in the page whose FSCommand is not yet hooked.
  var newPlayers = compat.elementWatch(window.document, ['ruffle-object', 'ruffle-embed', 'ruffle-player'], []);
  compat.watchInsertions(function () {
    // A player that took a movie over is hooked already (movierecovery.js).
    newPlayers().forEach(function (player) { if (!player.onFSCommand) compat.hookFsCommand(player, window); });
  });
});
