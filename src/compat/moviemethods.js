// Flash Player's scripting methods and events on a movie's player, as pages
// called them on the movie's element. For ActionScript 1 and 2 movies the
// book's scheme adds a block of actions that registers callbacks of ours
// (src/movie/CScriptingBlock); the methods are made of them, with Flash's
// paths ("/quiz/q1:answer", "_root.a.b", "_level1.x") read by the movie's
// own actions. A movie without them (ActionScript 3, or one that has not
// reached its first frame) answers null and does nothing, as Flash did for
// a movie not yet loaded; no method throws into the page's script.

var GET = '__quire_get';
var SET = '__quire_set';
var CALL = '__quire_call';
var CALL_FRAME = '__quire_callFrame';
var LOAD = '__quire_load';
var TIMELINES = '__quire_timelines';

// The properties of TGetProperty and TSetProperty, by Flash's numbers.
var PROPERTIES = ['_x', '_y', '_xscale', '_yscale', '_currentframe', '_totalframes', '_alpha', '_visible', '_width',
  '_height', '_rotation', '_target', '_framesloaded', '_name', '_droptarget', '_url', '_highquality', '_focusrect',
  '_soundbuftime', '_quality', '_xmouse', '_ymouse'];

// Flash Player's ReadyState once the movie is loaded ("complete").
var COMPLETE = 4;

// One of the movie's callbacks, called on the player; undefined where the
// movie has none or it fails.
function callMovie(player, name, args) {
  var callback = Object.prototype.hasOwnProperty.call(player, name) ? player[name] : null;
  if (typeof callback !== 'function') return undefined;
  try {
    return callback.apply(player, args);
  } catch (error) {
    compat.warn('the movie did not answer ' + name + ': ' + error);
    return undefined;
  }
}

// A timeline as the page names it; "/" and "" are the root of level 0.
function clipPath(target) {
  var path = String(target);
  return path === '/' || path === '' ? '_level0' : path;
}

function propertyPath(target, index) {
  var name = PROPERTIES[Number(index)];
  return name ? clipPath(target) + ':' + name : null;
}

// The movie's table of frame labels and placed clips (CMovieTimelines), read
// once from the movie's callback: [root, {id: sprite}], each timeline
// {labels: {frame: label}, clips: {name: id}}.
var timelineTables = new WeakMap();
function timelineTable(player) {
  var callback = Object.prototype.hasOwnProperty.call(player, TIMELINES) ? player[TIMELINES] : null;
  if (typeof callback !== 'function') return null;
  if (!timelineTables.has(callback)) {
    var table = null;
    try {
      table = JSON.parse(String(callMovie(player, TIMELINES, [])));
    } catch (error) {
      compat.warn('the movie\'s frame labels cannot be read: ' + error);
    }
    timelineTables.set(callback, table);
  }
  return timelineTables.get(callback);
}

// The timeline the page names: {clip: its slash path, or null where there is
// none; labels: its labels by frame, or null where the table does not know
// it (a clip attached by a script, a clip of another level)}.
function timelineOf(player, target) {
  var found = text(callMovie(player, GET, [clipPath(target) + ':_target']));
  if (found === null) return { clip: null, labels: null };
  var table = timelineTable(player);
  var timeline = table && /^\/|^_level0$/.test(found) ? table[0] : null;
  found.split('/').filter(function (name) { return name && name !== '_level0'; }).forEach(function (name) {
    var id = timeline && Object.prototype.hasOwnProperty.call(timeline.clips, name) ? timeline.clips[name] : null;
    timeline = id === null ? null : table[1][id] || null;
  });
  return { clip: found, labels: timeline && timeline.labels };
}

// The frame of `label` in `labels`, matched as the player matches labels
// (letter case of ASCII ignored); null where there is none.
function asciiLower(text) {
  return String(text).replace(/[A-Z]/g, function (c) { return c.toLowerCase(); });
}

function frameOfLabel(labels, label) {
  var wanted = asciiLower(label);
  var frames = Object.keys(labels);
  for (var i = 0; i < frames.length; i++) {
    if (asciiLower(labels[frames[i]]) === wanted) return Number(frames[i]);
  }
  return null;
}

// Runs `step(frame)` with the frame of `label` on the timeline `target`: a
// label the timeline lacks does nothing, as in Flash Player (the player's
// own gotoAndStop("3") would take a frame number); a timeline the table does
// not know is given the label for the player to find.
function atLabel(player, target, label, step) {
  var timeline = timelineOf(player, target);
  if (timeline.clip === null) return;
  if (timeline.labels === null) {
    step(String(label));
    return;
  }
  var frame = frameOfLabel(timeline.labels, label);
  if (frame !== null) step(frame);
}

function text(value) {
  return value === undefined || value === null ? null : String(value);
}

function number(value) {
  return value === undefined || value === null || value === '' ? null : Number(value);
}

// Flash Player's Zoom(percent): 0 shows the whole movie again; another
// percent scales the view by 100 / percent about its middle (50 doubles
// what is shown, 200 halves it) from where it was. The player has no zoom of
// its own: its drawing surface is scaled within its box, which clips it. The
// player reads the pointer in the surface's own coordinates, so the pointer
// still reaches what it is over; what is drawn is enlarged, not drawn again
// at the new size.
var zooms = new WeakMap();
function zoom(player, percent) {
  if (!(percent >= 0)) return;
  var surface = player.shadowRoot && player.shadowRoot.querySelector('#container canvas');
  if (!surface) {
    compat.warn('Zoom: the player shows no movie yet');
    return;
  }
  var scale = percent === 0 ? 1 : (zooms.get(player) || 1) * 100 / percent;
  if (!isFinite(scale)) return;
  zooms.set(player, scale);
  surface.style.transform = scale === 1 ? '' : 'scale(' + scale + ')';
}

// IsPlaying: whether the root timeline plays. ActionScript 1 and 2 do not
// tell it; the layer watches the root's frame at each frame the page draws,
// and a root whose frame has changed within a few of the movie's frames
// plays. What the page itself asked (Play, StopPlay, Rewind, GotoFrame)
// holds until the movie's own frames may have changed it.
var FRAMES_OF_CHANGE = 3;
var SLACK_MS = 100;
var playheads = new WeakMap(); // player -> {frame, changedAt, asked: {playing, at}}

function playhead(player) {
  if (!playheads.has(player)) playheads.set(player, { frame: undefined, changedAt: -Infinity, asked: null });
  return playheads.get(player);
}

function notePlayhead(player) {
  var state = playhead(player);
  var frame = callMovie(player, GET, ['_level0:_currentframe']);
  if (frame !== undefined && frame !== state.frame) {
    if (state.frame !== undefined) state.changedAt = Date.now();
    state.frame = frame;
  }
  return state;
}

var watchedPlayheads = new WeakSet();
function watchPlayhead(window, player) {
  if (watchedPlayheads.has(player)) return;
  watchedPlayheads.add(player);
  (function note() {
    if (!player.isConnected) return;
    notePlayhead(player);
    window.requestAnimationFrame(note);
  })();
}

function isPlaying(player) {
  var state = notePlayhead(player);
  if (state.frame === undefined || state.frame === null) return false;
  var frameRate = (player.metadata && player.metadata.frameRate) || 12;
  var changing = FRAMES_OF_CHANGE * 1000 / frameRate + SLACK_MS;
  var now = Date.now();
  if (state.asked && now - state.asked.at < changing) return state.asked.playing;
  return now - state.changedAt < changing;
}

// Play, StopPlay and the root's gotoAndStop, noted for IsPlaying.
function driveRoot(player, method, argument, playing) {
  callMovie(player, CALL, ['_level0', method, argument]);
  playhead(player).asked = { playing: playing, at: Date.now() };
}

compat.movieMethods = {
  GetVariable: function (name) { return text(callMovie(this, GET, [String(name)])); },
  SetVariable: function (name, value) { callMovie(this, SET, [String(name), String(value)]); },
  Play: function () { driveRoot(this, 'play', null, true); },
  StopPlay: function () { driveRoot(this, 'stop', null, false); },
  Rewind: function () { driveRoot(this, 'gotoAndStop', 1, false); },
  // GotoFrame counts frames from 0.
  GotoFrame: function (frame) { driveRoot(this, 'gotoAndStop', Number(frame) + 1, false); },
  IsPlaying: function () { return isPlaying(this); },
  CurrentFrame: function () {
    var frame = number(callMovie(this, GET, ['_level0:_currentframe']));
    return frame === null ? null : frame - 1;
  },
  TotalFrames: function () { return number(callMovie(this, GET, ['_level0:_totalframes'])); },
  LoadMovie: function (layer, url) { callMovie(this, LOAD, [String(url), '_level' + Number(layer)]); },
  Zoom: function (percent) { zoom(this, Number(percent)); },
  // The timeline family counts frames from 1.
  TGotoFrame: function (target, frame) { callMovie(this, CALL, [clipPath(target), 'gotoAndStop', Number(frame)]); },
  TGotoLabel: function (target, label) {
    var player = this;
    atLabel(player, target, label, function (frame) {
      callMovie(player, CALL, [clipPath(target), 'gotoAndStop', frame]);
    });
  },
  TPlay: function (target) { callMovie(this, CALL, [clipPath(target), 'play', null]); },
  TStopPlay: function (target) { callMovie(this, CALL, [clipPath(target), 'stop', null]); },
  TCurrentFrame: function (target) { return number(callMovie(this, GET, [clipPath(target) + ':_currentframe'])); },
  // The label of the timeline's current frame, "" where it has none.
  TCurrentLabel: function (target) {
    var timeline = timelineOf(this, target);
    if (timeline.clip === null) return null;
    if (timeline.labels === null) {
      compat.warn('TCurrentLabel("' + target + '"): the movie\'s table does not know the clip ' + timeline.clip);
      return null;
    }
    var frame = number(callMovie(this, GET, [clipPath(target) + ':_currentframe']));
    return frame !== null && Object.prototype.hasOwnProperty.call(timeline.labels, frame) ? timeline.labels[frame] : '';
  },
  TCallFrame: function (target, frame) { callMovie(this, CALL_FRAME, [clipPath(target) + ':' + Number(frame)]); },
  TCallLabel: function (target, label) {
    var player = this;
    atLabel(player, target, label, function (frame) {
      callMovie(player, CALL_FRAME, [clipPath(target) + ':' + frame]);
    });
  },
  TGetProperty: function (target, index) {
    var path = propertyPath(target, index);
    return path ? text(callMovie(this, GET, [path])) : null;
  },
  TGetPropertyAsNumber: function (target, index) {
    var path = propertyPath(target, index);
    return path ? number(callMovie(this, GET, [path])) : null;
  },
  TSetProperty: function (target, index, value) {
    var path = propertyPath(target, index);
    if (path) callMovie(this, SET, [path, String(value)]);
  },
};

// The player's own members (PercentLoaded, the movie's callbacks) stay; the
// methods it lacks are its own non-enumerable members.
compat.giveMovieMethods = function (player) {
  Object.keys(compat.movieMethods).forEach(function (name) {
    if (!(name in player)) compat.defineValue(player, name, compat.movieMethods[name]);
  });
};

// ReadyState: 4 once the player has the movie, else 0 (loading).
var PLAYER_LOADED = 2;

// The movie's events reach the page's <script for="name"
// event="OnReadyStateChange(newState)"> and "OnProgress(percent)" blocks,
// and the handlers attached to any of its handles ("OnReadyStateChange" or
// "onreadystatechange"), each once, with the event's value.
function raise(window, player, handles, event, value) {
  // The first handle that has a name names the movie: the player's own, or
  // the element of a player it took the movie over from.
  var named = handles.filter(function (handle) { return handle.id || handle.getAttribute('name'); })[0] || player;
  var name = named.id || named.getAttribute('name');
  var calls = (name ? compat.scriptEventHandlers(window.document, name, event) : []).map(function (handler) {
    return { handler: handler, on: player };
  });
  // IE called attached handlers on the window. Without the events part
  // nothing was attached.
  var attached = [];
  if (compat.attachedHandlers) handles.forEach(function (handle) {
    compat.attachedHandlers(handle, event).forEach(function (handler) {
      if (attached.indexOf(handler) < 0) attached.push(handler);
    });
  });
  calls.concat(attached.map(function (handler) { return { handler: handler, on: window }; })).forEach(function (call) {
    try {
      call.handler.call(call.on, value);
    } catch (error) {
      window.setTimeout(function () { throw error; });
    }
  });
}

// The events come once the movie is loaded and its first frame has run, so
// that a handler may script it; a movie without the callbacks (ActionScript
// 3) is waited for a few frames of the page.
var FRAMES_TO_WAIT = 30;
compat.watchReadyState = function (window, player, handles) {
  compat.defineAccessor(player, 'ReadyState', function () {
    return this.readyState === PLAYER_LOADED ? COMPLETE : 0;
  });
  player.addEventListener('loadeddata', function () {
    var frames = 0;
    (function announce() {
      if (!Object.prototype.hasOwnProperty.call(player, GET) && ++frames < FRAMES_TO_WAIT) {
        window.requestAnimationFrame(announce);
        return;
      }
      if (Object.prototype.hasOwnProperty.call(player, GET)) watchPlayhead(window, player);
      raise(window, player, handles, 'OnProgress', 100);
      raise(window, player, handles, 'OnReadyStateChange', COMPLETE);
    })();
  });
};
