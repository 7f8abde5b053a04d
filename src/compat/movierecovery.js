// A movie whose player fails comes back by itself, once. Every player of a
// page runs in one WebAssembly instance of the player's code; when it traps
// (a RuntimeError out of the player's code) or the player's code panics,
// that instance is broken for every movie it runs: the movies stay blank,
// stop where they were, or show the player's panel, and the page's scripts
// that drive them wait for ever. The layer then loads the player's code a
// second time, which compiles and instantiates afresh, and puts a new player
// on the same movie in the place of each player of the broken instance. The
// page's handles on the movie answer for the new player, which starts the
// movie from its first frame. Should a player of that second instance fail
// too, it shows the player's panel, as the reader would have seen it.

// The error of a failing player: a trap of its WebAssembly, or a panic of
// its code. A page's own script throws neither.
compat.isPlayerFault = function (error) {
  if (!error || typeof error !== 'object') return false;
  if (typeof WebAssembly === 'object' && error instanceof WebAssembly.RuntimeError) return true;
  return error.name === 'RuntimeError' || /(^|: )panicked at /.test(String(error.message));
};

// The fault the player's panel reports, from the text of its details
// ("Error name: …\nError message: …"), as "name: message"; null where the
// panel reports something else (a movie that cannot be read or fetched),
// which a new player would meet again.
compat.panelFault = function (details) {
  var text = String(details || '');
  var name = /^Error name: (.*)$/m.exec(text);
  var message = /^Error message: (.*)$/m.exec(text);
  if (!name || !message) return null;
  var fault = name[1] === 'RuntimeError' || /(^|: )panicked at /.test(message[1]);
  return fault ? name[1] + ': ' + message[1] : null;
};

// What the trace is told of a failed movie: its file, whether a new player
// took it over, and the error.
compat.movieFailureMessage = function (address, recovered, error) {
  var file = String(address || '');
  try {
    file = decodeURIComponent(new URL(file, window.document.baseURI).pathname);
  } catch (failure) {
    // An address the page cannot resolve goes as it is.
  }
  return { command: 'movie-failed', file: file, recovered: recovered, error: String(error) };
};

function tell(message) {
  if (compat.settings.tellPrompt) compat.prompt(compat.settings.tellPrompt, JSON.stringify(message));
}

// The player's code, loaded once more into the page: a runtime of its own,
// whose players do not share the broken instance. Resolves to its source of
// players.
function loadFreshRuntime(window) {
  var document = window.document;
  var before = window.RufflePlayer && window.RufflePlayer.sources && window.RufflePlayer.sources.local;
  return new Promise(function (resolve, reject) {
    var script = document.createElement('script');
    script.src = compat.settings.playerUrl + 'ruffle.js';
    script.onload = function () {
      var source = window.RufflePlayer && window.RufflePlayer.sources && window.RufflePlayer.sources.local;
      if (source && source !== before) resolve(source);
      else reject(new Error('the player\'s code did not load again'));
    };
    script.onerror = function () { reject(new Error('the player\'s code could not be fetched again')); };
    (document.head || document.documentElement).appendChild(script);
  });
}

// The old player's element stays in the page, hidden, with every handle the
// page holds on it; the new player is drawn in its place. The old element's
// members of the player (the movie's callbacks, the scripting methods,
// PercentLoaded...) are the new player's; its members as an element stay
// its own.
function forwardElement(window, old, fresh) {
  var own = window.HTMLElement.prototype;
  Object.getOwnPropertyNames(old).forEach(function (name) {
    var descriptor = Object.getOwnPropertyDescriptor(old, name);
    if (descriptor && descriptor.configurable) delete old[name];
  });
  Object.setPrototypeOf(old, new Proxy(Object.getPrototypeOf(old), {
    get: function (target, name, receiver) {
      if (name in own) return Reflect.get(target, name, receiver);
      var value = fresh[name];
      return typeof value === 'function' ? value.bind(fresh) : value;
    },
    set: function (target, name, value, receiver) {
      if (name in own) return Reflect.set(target, name, value, receiver);
      fresh[name] = value;
      return true;
    },
    has: function (target, name) {
      return name in own || name in fresh;
    },
  }));
}

// The new player stands where the old one stood, as large and styled as
// it; the movie's id and name stay the old element's alone, so that the
// page finds one element by them.
function putInPlace(old, fresh) {
  Array.prototype.forEach.call(old.attributes, function (attribute) {
    if (attribute.name === 'id' || attribute.name === 'name') return;
    try {
      fresh.setAttribute(attribute.name, attribute.value);
    } catch (failure) {
      // An attribute the new element cannot take is left off.
    }
  });
  old.parentNode.insertBefore(fresh, old.nextSibling);
  old.style.setProperty('display', 'none', 'important');
}

// The player's panel on a player of the second instance whose code trapped
// (a panic shows it by itself): the player shows it for a load that fails.
function showPanel(player, error) {
  var options = {};
  Object.defineProperty(options, 'url', { value: '', enumerable: true });
  Object.defineProperty(options, 'failure', { enumerable: true, get: function () { throw error; } });
  player.load(options).catch(function () {});
}

// The planted fault of the test harness (settings.movieFault): once a movie
// has loaded, the next frame the player asks for throws a WebAssembly trap
// in its place, where a fault of the engine traps, and that player's frames
// stop; "trap-twice" plants it again in the new player.
function plantFault(window, kind, faults) {
  var requestFrame = window.requestAnimationFrame;
  var armed = false;
  var left = kind === 'trap-twice' ? 2 : 1;
  window.requestAnimationFrame = function requestAnimationFrame(callback) {
    if (armed) {
      armed = false;
      callback = function () { throw new WebAssembly.RuntimeError('planted fault of the test harness'); };
    }
    return requestFrame.call(window, callback);
  };
  window.addEventListener('loadeddata', function (event) {
    if (left > 0 && faults.isPlayer(event.target)) {
      left -= 1;
      window.setTimeout(function () { armed = true; }, 200);
    }
  }, true);
}

compat.onInstall('movieRecovery', function (window) {
  // The players of the first instance, and those of the second once it runs.
  var first = [];
  var second = [];
  var fresh = new WeakSet();
  var state = 'first';
  // The second instance's source of players, once it runs.
  var freshSource = null;

  function urlOf(player) {
    return player.loadedConfig && player.loadedConfig.url;
  }

  // `error`: the fault the old player met; none for a movie the page
  // inserted once the first instance was broken, which never ran there.
  function replace(source, old, error) {
    var config = old.loadedConfig;
    if (!config || !config.url) {
      if (error) tell(compat.movieFailureMessage('', false, error));
      return;
    }
    var player = source.createPlayer();
    fresh.add(player);
    second.push(player);
    // The old player stops: its instance is broken.
    try {
      old.disconnectedCallback();
    } catch (failure) {
      // Its instance may fail on the way out too.
    }
    putInPlace(old, player);
    if (compat.replaceMoviePlayer) compat.replaceMoviePlayer(old, player);
    forwardElement(window, old, player);
    // Its FSCommand and events go by the old element's id and name.
    compat.hookFsCommand(player, window, old);
    watchPanel(player);
    player.load(JSON.parse(JSON.stringify(config))).catch(function () {});
    if (error) tell(compat.movieFailureMessage(config.url, true, error));
  }

  function failed(error) {
    if (state === 'first') {
      // The broken instance may fail again while the second one loads, and
      // its players' removal may throw: the movies are taken over already.
      state = 'recovering';
      function failedPlayers() {
        return first.filter(function (player) { return player.isConnected; });
      }
      loadFreshRuntime(window).then(function (source) {
        failedPlayers().forEach(function (old) { replace(source, old, error); });
        freshSource = source;
        state = 'recovered';
      }, function (failure) {
        state = 'given-up';
        compat.warn('the failed movies cannot be played again: ' + failure.message);
        failedPlayers().forEach(function (old) { tell(compat.movieFailureMessage(urlOf(old), false, error)); });
      });
    } else if (state === 'recovered') {
      // The second instance failed too: its players show the panel.
      state = 'given-up';
      second.forEach(function (player) {
        tell(compat.movieFailureMessage(urlOf(player), false, error));
        if (!/(^|: )panicked at /.test(error)) showPanel(player, error);
      });
    }
  }

  function onError(reason) {
    if (compat.isPlayerFault(reason)) failed(reason.name + ': ' + reason.message);
  }
  window.addEventListener('error', function (event) { onError(event.error); }, true);
  window.addEventListener('unhandledrejection', function (event) { onError(event.reason); }, true);

  // A panic shows the player's panel in its shadow tree.
  function watchPanel(player) {
    if (!player.shadowRoot) return;
    new window.MutationObserver(function () {
      var details = player.shadowRoot.querySelector('#panic textarea');
      var fault = details && compat.panelFault(details.value || details.textContent);
      if (fault && fresh.has(player) === (state === 'recovered')) failed(fault);
    }).observe(player.shadowRoot, { childList: true, subtree: true });
  }
  var newPlayers = compat.elementWatch(window.document, ['ruffle-object', 'ruffle-embed'], []);
  function look() {
    newPlayers().forEach(function (player) {
      if (fresh.has(player)) return;
      // The first instance is broken: a movie the page inserts now plays in
      // the second.
      if (freshSource) {
        replace(freshSource, player, null);
        return;
      }
      first.push(player);
      watchPanel(player);
    });
  }
  look();
  compat.watchInsertions(look);

  if (compat.settings.movieFault) {
    plantFault(window, compat.settings.movieFault, {
      isPlayer: function (element) {
        return state === 'first' ? first.indexOf(element) >= 0 : fresh.has(element);
      },
    });
  }
});
