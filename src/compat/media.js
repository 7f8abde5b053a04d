// Sound and video as Internet Explorer played them in the book's pages: the
// Windows Media Player control (<object> with the class id of version 7 and
// later, or of version 6.4, and new ActiveXObject("WMPlayer.OCX")), <embed>
// of a sound or video file, <bgsound> and <img dynsrc>. Each becomes a media
// element in the same place and of the same size, playing the book's file,
// and the control's members that pages called act on that element.
//
// WebKit's media player reads no address of the book's scheme, only files by
// their file: address; the book's scheme tells each file's address
// (Content-Location), letter case and legacy names resolved.

var PLAYER_7 = '6bf52a52-394a-11d3-b153-00c04f79faa6';
var PLAYER_64 = '22d6f312-b0f6-11d0-94ab-0080c74c7e95';
var MEDIA_FILE = /\.(wav|mid|midi|rmi|mp3|wma|wmv|asf|avi|mpg|mpeg|mpe|au|snd|aif|aiff|mp4|m4a|ogg|webm)$/i;

// WMP 7's play states, as PlayStateChange and playState give them.
var STATE_7 = { stopped: 1, paused: 2, playing: 3, ended: 8, ready: 10 };
// WMP 6.4's: 0 stopped, 1 paused, 2 playing.
var STATE_64 = { stopped: 0, paused: 1, playing: 2, ended: 0, ready: 0 };

// "7" or "6.4" for the player's class ids ("clsid:6BF52A52-…"), else null.
compat.mediaPlayerVersion = function (classId) {
  var id = String(classId || '').trim().toLowerCase().replace(/^clsid:/, '').replace(/[{}]/g, '');
  return id === PLAYER_7 ? '7' : id === PLAYER_64 ? '6.4' : null;
};

// Whether an address names a sound or video file by its extension.
compat.isMediaFile = function (address) {
  return MEDIA_FILE.test(String(address || '').split(/[?#]/)[0]);
};

// A yes/no attribute or parameter as IE read it ("true", "1", "-1", "yes";
// "false", "0", "no"); `fallback` when absent or unreadable.
compat.mediaFlag = function (value, fallback) {
  if (value === null || value === undefined) return fallback;
  var text = String(value).trim().toLowerCase();
  if (/^(true|yes|-1|1)$/.test(text)) return true;
  if (/^(false|no|0)$/.test(text)) return false;
  return fallback;
};

// How many times a loop attribute plays a file: "true", "-1" and "infinite"
// for ever, a number that many times, anything else once.
compat.mediaPlayCount = function (loop) {
  var text = String(loop === null || loop === undefined ? '' : loop).trim().toLowerCase();
  if (/^(true|-1|infinite)$/.test(text)) return Infinity;
  var count = parseInt(text, 10);
  return count > 0 ? count : 1;
};

// WMP 6.4's Volume, in hundredths of a decibel from -10000 to 0, as the
// media element's volume from 0 to 1, and back.
compat.volumeOfDecibels = function (hundredths) {
  var value = Math.min(0, Math.max(-10000, Number(hundredths) || 0));
  return value <= -10000 ? 0 : Math.pow(10, value / 2000);
};
compat.decibelsOfVolume = function (volume) {
  return volume <= 0 ? -10000 : Math.max(-10000, Math.round(2000 * Math.log(Math.min(1, volume)) / Math.LN10));
};

// The <param> children of an object as {lower-case name: value}.
compat.objectParams = function (object) {
  var params = {};
  Array.prototype.forEach.call(object.getElementsByTagName('param'), function (param) {
    var name = param.getAttribute('name');
    if (name) params[name.toLowerCase()] = param.getAttribute('value');
  });
  return params;
};

function firstOf(params, names) {
  for (var i = 0; i < names.length; i++) {
    if (params[names[i]] !== undefined && params[names[i]] !== null) return params[names[i]];
  }
  return null;
}

// How a control, tag or script asked for its media to be shown and played.
compat.mediaRequest = function (kind, attributes, params) {
  params = params || {};
  var request = { source: '', autoStart: true, controls: false, hidden: false, playCount: 1 };
  if (kind === '7') {
    request.source = firstOf(params, ['url', 'filename', 'src']) || '';
    request.autoStart = compat.mediaFlag(params.autostart, true);
    var mode = String(params.uimode || 'full').toLowerCase();
    request.controls = mode === 'full' || mode === 'mini';
    request.hidden = mode === 'invisible';
    request.playCount = compat.mediaFlag(params.loop, false) ? Infinity : compat.mediaPlayCount(params.playcount);
  } else if (kind === '6.4') {
    request.source = firstOf(params, ['filename', 'src', 'url']) || '';
    request.autoStart = compat.mediaFlag(params.autostart, true);
    request.controls = compat.mediaFlag(params.showcontrols, true);
    var count = parseInt(params.playcount, 10);
    request.playCount = count === 0 ? Infinity : count > 0 ? count : 1;
  } else if (kind === 'embed') {
    request.source = attributes.src || '';
    request.autoStart = compat.mediaFlag(attributes.autostart, true);
    request.hidden = compat.mediaFlag(attributes.hidden, false);
    request.controls = !request.hidden && compat.mediaFlag(attributes.controls, true);
    request.playCount = compat.mediaPlayCount(attributes.loop);
  } else if (kind === 'bgsound') {
    request.source = attributes.src || '';
    request.hidden = true;
    request.playCount = compat.mediaPlayCount(attributes.loop);
  } else if (kind === 'dynsrc') {
    request.source = attributes.dynsrc || '';
    request.controls = compat.mediaFlag(attributes.controls, false);
    request.autoStart = !/mouseover/i.test(attributes.start || '') || /fileopen/i.test(attributes.start || '');
    request.startOnMouseOver = /mouseover/i.test(attributes.start || '');
    request.playCount = compat.mediaPlayCount(attributes.loop);
  }
  return request;
};

// The address the media player can read for `source` in `window`'s page: a
// book file's file: address, which the book's scheme gives; any other
// address as it is.
function mediaAddress(window, source, done) {
  var absolute;
  try {
    absolute = new window.URL(source, window.document.baseURI).href;
  } catch (error) {
    done(source);
    return;
  }
  if (!/^quire-book:/i.test(absolute)) {
    done(absolute);
    return;
  }
  var guess = 'file://' + absolute.replace(/^quire-book:\/\//i, '').split(/[?#]/)[0];
  window.fetch(absolute, { method: 'HEAD' }).then(function (response) {
    done(response.headers.get('Content-Location') || guess);
  }, function () {
    compat.warn('the sound or video "' + source + '" is not a file of this book');
    done(guess);
  });
}

// Why a media element could not play, in words.
var MEDIA_ERRORS = { 1: 'stopped', 2: 'not read', 3: 'not decodable', 4: 'not found or of a type that cannot be played' };

function timeText(seconds) {
  var whole = Math.max(0, Math.floor(seconds || 0));
  var minutes = Math.floor(whole / 60);
  var rest = whole % 60;
  return (minutes < 10 ? '0' : '') + minutes + ':' + (rest < 10 ? '0' : '') + rest;
}

// One media element standing for a control or tag: it plays `request` and
// keeps what the control's members need.
function MediaPlayer(window, element, request, states) {
  var self = this;
  this.window = window;
  this.element = element;
  this.request = request;
  this.states = states;
  this.source = '';
  this.wantsPlay = false;
  this.stopped = true;
  this.played = 0;
  element.addEventListener('playing', function () { self.stopped = false; self.changed('playing'); });
  element.addEventListener('error', function () {
    var error = element.error;
    compat.warn('the sound or video "' + self.source + '" cannot be played: '
                + (error ? (MEDIA_ERRORS[error.code] || 'error ' + error.code) + (error.message ? ' (' + error.message + ')' : '') : 'unknown error'));
  });
  element.addEventListener('pause', function () { if (!element.ended) self.changed(self.stopped ? 'stopped' : 'paused'); });
  element.addEventListener('ended', function () {
    self.played++;
    if (self.played < self.request.playCount) {
      element.currentTime = 0;
      element.play();
    } else {
      self.stopped = true;
      self.changed('ended');
    }
  });
  this.showControls(request.controls);
  if (request.hidden) element.style.display = 'none';
  // The player loops by itself at each end, as for a count of plays: with
  // the engine's own looping, seeking in a long video held the page's
  // script for seconds.
  if (request.source) this.open(request.source, request.autoStart);
}

MediaPlayer.prototype.showControls = function (shown) {
  if (shown) this.element.setAttribute('controls', '');
  else this.element.removeAttribute('controls');
};

MediaPlayer.prototype.open = function (source, play) {
  var self = this;
  this.source = String(source);
  this.played = 0;
  this.wantsPlay = play;
  mediaAddress(this.window, this.source, function (address) {
    if (self.source !== String(source)) return;
    self.element.src = address;
    if (self.wantsPlay) self.play();
  });
};

MediaPlayer.prototype.play = function () {
  this.wantsPlay = true;
  if (!this.element.getAttribute('src')) return;
  var played = this.element.play();
  if (played && played.catch) {
    played.catch(function (error) { compat.warn('a sound or video did not start: ' + error); });
  }
};

MediaPlayer.prototype.pause = function () {
  this.wantsPlay = false;
  this.element.pause();
};

MediaPlayer.prototype.stop = function () {
  this.wantsPlay = false;
  this.stopped = true;
  this.element.pause();
  if (this.element.readyState > 0) this.element.currentTime = 0;
};

MediaPlayer.prototype.state = function () {
  var element = this.element;
  if (element.ended) return this.states.ended;
  if (!element.paused) return this.states.playing;
  if (this.stopped) return this.source ? this.states.stopped : this.states.ready;
  return this.states.paused;
};

// Tells the page as the control did: WMP 7's PlayStateChange(NewState) and
// 6.4's PlayStateChange(OldState, NewState) and EndOfStream(Result), to
// <script for event> blocks of the element's id.
MediaPlayer.prototype.changed = function (what) {
  var id = this.element.id;
  if (!id) return;
  var window = this.window;
  var state = this.states[what];
  var calls = [['PlayStateChange', this.states === STATE_7 ? [state] : [this.lastState || 0, state]]];
  if (what === 'ended' && this.states === STATE_64) calls.push(['EndOfStream', [0]]);
  this.lastState = state;
  calls.forEach(function (call) {
    compat.scriptEventHandlers(window.document, id, call[0]).forEach(function (handler) {
      try {
        handler.apply(window, call[1]);
      } catch (error) {
        window.setTimeout(function () { throw error; });
      }
    });
  });
};

// The members of Windows Media Player 7 and later on `target`.
function addPlayer7Members(target, player) {
  var element = player.element;
  compat.defineAccessor(target, 'URL', function () { return player.source; }, function (value) {
    player.open(value, player.request.autoStart);
  });
  var controls = {};
  compat.defineValue(controls, 'play', function play() { player.play(); });
  compat.defineValue(controls, 'pause', function pause() { player.pause(); });
  compat.defineValue(controls, 'stop', function stop() { player.stop(); });
  compat.defineValue(controls, 'isAvailable', function isAvailable() { return true; });
  compat.defineAccessor(controls, 'currentPosition', function () { return element.currentTime; }, function (value) {
    element.currentTime = Number(value) || 0;
  });
  compat.defineAccessor(controls, 'currentPositionString', function () { return timeText(element.currentTime); });
  compat.defineValue(target, 'controls', controls);

  var settings = {};
  compat.defineAccessor(settings, 'volume', function () { return Math.round(element.volume * 100); }, function (value) {
    element.volume = Math.min(100, Math.max(0, Number(value) || 0)) / 100;
  });
  compat.defineAccessor(settings, 'mute', function () { return element.muted; }, function (value) {
    element.muted = compat.mediaFlag(value, !!value);
  });
  compat.defineAccessor(settings, 'autoStart', function () { return player.request.autoStart; }, function (value) {
    player.request.autoStart = compat.mediaFlag(value, !!value);
  });
  compat.defineAccessor(settings, 'playCount', function () {
    return player.request.playCount === Infinity ? 0 : player.request.playCount;
  }, function (value) {
    player.request.playCount = Math.max(1, parseInt(value, 10) || 1);
  });
  compat.defineAccessor(settings, 'rate', function () { return element.playbackRate; }, function (value) {
    element.playbackRate = Number(value) || 1;
  });
  compat.defineValue(settings, 'setMode', function setMode(mode, on) {
    if (String(mode).toLowerCase() === 'loop') {
      player.request.playCount = compat.mediaFlag(on, !!on) ? Infinity : 1;
    }
  });
  compat.defineValue(settings, 'getMode', function getMode(mode) {
    return String(mode).toLowerCase() === 'loop' ? player.request.playCount === Infinity : false;
  });
  compat.defineValue(target, 'settings', settings);

  var media = {};
  compat.defineAccessor(media, 'duration', function () { return isFinite(element.duration) ? element.duration : 0; });
  compat.defineAccessor(media, 'durationString', function () { return timeText(media.duration); });
  compat.defineAccessor(media, 'sourceURL', function () { return player.source; });
  compat.defineAccessor(media, 'name', function () {
    return player.source.split(/[?#]/)[0].split('/').pop().replace(/\.[^.]*$/, '');
  });
  compat.defineAccessor(media, 'imageSourceWidth', function () { return element.videoWidth; });
  compat.defineAccessor(media, 'imageSourceHeight', function () { return element.videoHeight; });
  compat.defineAccessor(target, 'currentMedia', function () { return media; });

  compat.defineAccessor(target, 'playState', function () { return player.state(); });
  compat.defineAccessor(target, 'uiMode', function () { return player.uiMode || 'full'; }, function (value) {
    player.uiMode = String(value).toLowerCase();
    player.showControls(player.uiMode === 'full' || player.uiMode === 'mini');
    element.style.display = player.uiMode === 'invisible' ? 'none' : '';
  });
  compat.defineValue(target, 'close', function close() {
    player.stop();
    player.source = '';
    element.removeAttribute('src');
  });
}

// The members of Windows Media Player 6.4 on `target`.
function addPlayer64Members(target, player) {
  var element = player.element;
  compat.defineAccessor(target, 'FileName', function () { return player.source; }, function (value) {
    player.open(value, player.request.autoStart);
  });
  compat.defineAccessor(target, 'AutoStart', function () { return player.request.autoStart; }, function (value) {
    player.request.autoStart = compat.mediaFlag(value, !!value);
  });
  compat.defineAccessor(target, 'ShowControls', function () { return element.hasAttribute('controls'); },
                        function (value) { player.showControls(compat.mediaFlag(value, !!value)); });
  compat.defineAccessor(target, 'PlayCount', function () {
    return player.request.playCount === Infinity ? 0 : player.request.playCount;
  }, function (value) {
    var count = parseInt(value, 10);
    player.request.playCount = count === 0 ? Infinity : Math.max(1, count || 1);
  });
  compat.defineValue(target, 'Play', function Play() { player.play(); });
  compat.defineValue(target, 'Pause', function Pause() { player.pause(); });
  compat.defineValue(target, 'Stop', function Stop() { player.stop(); });
  compat.defineAccessor(target, 'CurrentPosition', function () { return element.currentTime; }, function (value) {
    element.currentTime = Number(value) || 0;
  });
  compat.defineAccessor(target, 'Duration', function () { return isFinite(element.duration) ? element.duration : 0; });
  compat.defineAccessor(target, 'Volume', function () { return compat.decibelsOfVolume(element.volume); },
                        function (value) { element.volume = compat.volumeOfDecibels(value); });
  compat.defineAccessor(target, 'Mute', function () { return element.muted; }, function (value) {
    element.muted = compat.mediaFlag(value, !!value);
  });
  compat.defineAccessor(target, 'PlayState', function () { return player.state(); });
}

function attributesOf(element) {
  var attributes = {};
  Array.prototype.forEach.call(element.attributes, function (attribute) {
    attributes[attribute.name.toLowerCase()] = attribute.value;
  });
  return attributes;
}

// A media element taking `old`'s place, id, name, class, style and size.
function standIn(window, old, attributes) {
  var element = window.document.createElement('video');
  ['id', 'name', 'class', 'style', 'title', 'width', 'height', 'align'].forEach(function (name) {
    if (attributes[name] !== undefined) element.setAttribute(name, attributes[name]);
  });
  if (attributes.width === undefined && attributes.height === undefined && old.offsetWidth && old.offsetHeight) {
    element.setAttribute('width', old.offsetWidth);
    element.setAttribute('height', old.offsetHeight);
  }
  if (old.parentNode) old.parentNode.replaceChild(element, old);
  return element;
}

function replace(window, old) {
  var tag = old.nodeName;
  var attributes = attributesOf(old);
  var kind;
  var params = null;
  if (tag === 'OBJECT') {
    kind = compat.mediaPlayerVersion(attributes.classid);
    params = compat.objectParams(old);
  } else if (tag === 'EMBED') {
    kind = compat.isMediaFile(attributes.src) ? 'embed' : null;
  } else if (tag === 'BGSOUND') {
    kind = 'bgsound';
  } else if (tag === 'IMG') {
    kind = attributes.dynsrc ? 'dynsrc' : null;
  }
  if (!kind) return;
  var request = compat.mediaRequest(kind, attributes, params);
  var element = standIn(window, old, attributes);
  var player = new MediaPlayer(window, element, request, kind === '6.4' ? STATE_64 : STATE_7);
  if (kind === '6.4') addPlayer64Members(element, player);
  else addPlayer7Members(element, player);
  if (request.startOnMouseOver) element.addEventListener('mouseover', function () { player.play(); });
}

var SELECTOR = 'object[classid], embed[src], bgsound, img[dynsrc]';

// Replaces what `root` holds. While the page is parsed, an object without a
// next sibling may still have params to come and waits for a later look.
function replaceIn(window, root, parsed) {
  var found = root.matches && root.matches(SELECTOR) ? [root] : [];
  if (root.querySelectorAll) found = found.concat(Array.prototype.slice.call(root.querySelectorAll(SELECTOR)));
  found.forEach(function (element) {
    if (!parsed && element.nodeName === 'OBJECT' && !element.nextSibling) return;
    replace(window, element);
  });
}

// new ActiveXObject("WMPlayer.OCX"): a player without a window, as pages
// used it to play sounds.
compat.registerControl('mediaplayer', /^wmplayer\.ocx(\.7)?$/i, function () {
  var window = compat.mediaWindow;
  var element = window.document.createElement('audio');
  var player = new MediaPlayer(window, element, compat.mediaRequest('7', {}, { uimode: 'invisible' }), STATE_7);
  var control = {};
  addPlayer7Members(control, player);
  return control;
});

// Installed once the page holds an element that may be a player, or asks
// for WMPlayer.OCX; the page may be parsed by then.
compat.onInstall('media', function (window) {
  compat.mediaWindow = window;
  var document = window.document;
  var parsed = document.readyState !== 'loading';
  replaceIn(window, document, parsed);
  compat.watchInsertions(function (parsedNow) {
    replaceIn(window, document, parsed && parsedNow);
  });
  if (!parsed) {
    document.addEventListener('DOMContentLoaded', function () {
      parsed = true;
      replaceIn(window, document, true);
    });
  }
});
