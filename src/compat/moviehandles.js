// The page's handles on its movies, as IE gave them: there the Flash
// <object> element was the live movie, reached as window[name],
// document[name], document.all[id], getElementById(id), a form's element or
// document.embeds. The player is an element of its own (ruffle-object or
// ruffle-embed), made from the <object> or from the <embed> inside it; every
// element of the pair, and the original element it replaced, answers with
// the player's members: the callbacks its movie registered and the scripting
// methods.

var FLASH_CLASS_ID = /d27cdb6e-ae6d-11cf-96b8-444553540000/i;
var PLAYER_NAME = /^ruffle-(object|embed)(-\d+)?$/;

compat.isMoviePlayer = function (element) {
  return PLAYER_NAME.test(element.localName);
};

// The key by which an element replaced by a player is paired with it: the
// player copies its attributes.
function pairingKey(element) {
  var movie = element.getAttribute('data') || element.getAttribute('src') || '';
  if (!movie && element.querySelector) {
    var param = element.querySelector('param[name="movie" i], param[name="src" i]');
    if (param) movie = param.getAttribute('value') || '';
  }
  return [element.id, element.getAttribute('name') || '', movie].join('\n');
}

// The movies of one document: which player each handle stands for.
compat.movieHandles = function () {
  var playerOf = new WeakMap();
  // The handles whose player is not yet there, with their pairing keys,
  // taken while they still hold their children.
  var waiting = [];
  return {
    playerOf: function (handle) {
      return playerOf.get(handle) || null;
    },
    // An element the page may hold before a player replaces it.
    addCandidate: function (element) {
      if (!playerOf.has(element)) waiting.push({ element: element, key: pairingKey(element) });
    },
    // The handles of `player`: itself, the Flash <object> around it, and
    // the elements it replaced.
    addPlayer: function (player) {
      var handles = [player];
      var outer = player.parentElement && player.parentElement.closest('object');
      if (outer && FLASH_CLASS_ID.test(outer.getAttribute('classid') || '')) handles.push(outer);
      var key = pairingKey(player);
      waiting = waiting.filter(function (candidate) {
        var replaced = !candidate.element.isConnected && candidate.key === key;
        if (replaced) handles.push(candidate.element);
        return !replaced && handles.indexOf(candidate.element) < 0;
      });
      handles.forEach(function (handle) { playerOf.set(handle, player); });
      return handles;
    },
    // A new player took the movie over (movierecovery.js): the handles of
    // the old one, the old one among them, stand for it.
    replacePlayer: function (player, held) {
      held.forEach(function (handle) { playerOf.set(handle, player); });
    },
  };
};

// What a handle reads of the player: a member the element's own type lacks
// that the player has (a callback, a scripting method, PercentLoaded),
// called on the player.
function playerMember(player, name) {
  if (!player || typeof name !== 'string' || !(name in player)) return undefined;
  var value = player[name];
  return typeof value === 'function' ? function () { return value.apply(player, arguments); } : value;
}

// A prototype for the handles of type `type`: the type's own, and behind it
// the player's members.
compat.forwardingPrototype = function (type, handles) {
  var prototype = type.prototype;
  return new Proxy(prototype, {
    get: function (target, name, receiver) {
      if (name in target) return Reflect.get(target, name, receiver);
      return playerMember(handles.playerOf(receiver), name);
    },
  });
};

// The document, the window and a form name the movie by the handle's id and
// name, as they named the <object> in IE; a name the engine already gives
// something keeps it.
function nameHandle(window, player, handle) {
  var form = handle.closest && handle.closest('form');
  [handle.id, handle.getAttribute('name')].forEach(function (name) {
    if (!name) return;
    [window.document, window, form].forEach(function (holder) {
      if (!holder || name in holder) return;
      try {
        compat.defineAccessor(holder, name, function () { return handle.isConnected ? handle : player; }, function (value) {
          Object.defineProperty(holder, name, { value: value, writable: true, configurable: true, enumerable: true });
        });
      } catch (error) {
        compat.warn('the movie "' + name + '" is not named in ' + holder + ': ' + error);
      }
    });
  });
}

// The <embed> inside a Flash <object> was the object's fallback content,
// which IE did not put in its document: document.all finds the object alone.
compat.isMovieFallback = function (element) {
  if (element.localName !== 'embed' && !compat.isMoviePlayer(element)) return false;
  var outer = element.parentElement && element.parentElement.closest('object');
  return !!outer && FLASH_CLASS_ID.test(outer.getAttribute('classid') || '');
};

compat.onInstall('movieHandles', function (window) {
  compat.needPart('movieMethods');
  var handles = compat.movieHandles();
  var prototypes = new Map();
  function forward(element) {
    var type = element.localName === 'embed' ? window.HTMLEmbedElement : window.HTMLObjectElement;
    if (!prototypes.has(type)) prototypes.set(type, compat.forwardingPrototype(type, handles));
    if (Object.getPrototypeOf(element) === type.prototype) Object.setPrototypeOf(element, prototypes.get(type));
  }
  var newElements = compat.elementWatch(window.document, ['object', 'embed', 'ruffle-object', 'ruffle-embed'], []);
  // Each player's handles, for a player that takes its movie over.
  var heldBy = new WeakMap();
  compat.replaceMoviePlayer = function (old, player) {
    var held = [player].concat(heldBy.get(old) || [old]);
    handles.replacePlayer(player, held);
    heldBy.set(player, held);
    compat.giveMovieMethods(player);
    compat.watchReadyState(window, player, held);
  };
  function look() {
    var found = newElements();
    found.forEach(function (element) {
      if (compat.isMoviePlayer(element)) return;
      handles.addCandidate(element);
      forward(element);
    });
    found.filter(compat.isMoviePlayer).forEach(function (player) {
      compat.giveMovieMethods(player);
      var held = handles.addPlayer(player);
      heldBy.set(player, held);
      held.forEach(function (handle) { nameHandle(window, player, handle); });
      compat.watchReadyState(window, player, held);
    });
  }
  look();
  compat.watchInsertions(look);
});
