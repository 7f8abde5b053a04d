// IE's transitions: blendTrans, revealTrans and the DXImageTransform
// transitions. Apply() freezes the element's look in a copy laid over it;
// the changes made until Play(duration) are revealed over the duration, the
// element showing more of its new look and the copy less of the old, with
// the transition's effect; at the end, or on Stop(), the copy goes and
// onfilterchange fires. Page-Enter and Site-Enter transitions reveal a book
// page as it comes; Page-Exit and Site-Exit ones the viewer plays as the
// window leaves it.

// The two looks at `progress` (0 to 1): `shown` of the element, which shows
// its new look, `hidden` of the copy of its old one, as Web Animations
// keyframes.
function fade(progress) {
  return { shown: { opacity: progress }, hidden: { opacity: 1 - progress } };
}

function percent(number) {
  return Math.round(number * 100) / 100 + '%';
}

function degrees(number) {
  return Math.round(number * 100) / 100 + 'deg';
}

function points(list) {
  return list.map(function (point) { return percent(point[0]) + ' ' + percent(point[1]); }).join(', ');
}

// The element's new look inside a polygon (`inside`) or outside it, the old
// look in the rest.
function polygonReveal(corners, inside) {
  var within = 'polygon(' + points(corners) + ')';
  var without = 'polygon(evenodd, 0% 0%, 100% 0%, 100% 100%, 0% 100%, 0% 0%, ' + points(corners.concat([corners[0]])) + ')';
  return { shown: { clipPath: inside ? within : without }, hidden: { clipPath: inside ? without : within } };
}

function rectReveal(x0, y0, x1, y1, inside) {
  return polygonReveal([[x0, y0], [x1, y0], [x1, y1], [x0, y1]], inside);
}

// The new look where a mask made by `gradient(on, off)` is opaque.
function maskReveal(gradient) {
  return { shown: { maskImage: gradient('black', 'transparent') }, hidden: { maskImage: gradient('transparent', 'black') } };
}

function bands(direction, period, progress) {
  return maskReveal(function (on, off) {
    return 'repeating-linear-gradient(' + direction + ', ' + on + ' 0%, ' + on + ' ' + percent(period * progress) + ', '
           + off + ' ' + percent(period * progress) + ', ' + off + ' ' + percent(period) + ')';
  });
}

function circle(progress, out) {
  var radius = percent(100 * (out ? progress : 1 - progress));
  return maskReveal(function (on, off) {
    var first = out ? on : off;
    var second = out ? off : on;
    return 'radial-gradient(circle farthest-corner at 50% 50%, ' + first + ' ' + radius + ', ' + second + ' ' + radius + ')';
  });
}

function diagonal(direction, progress) {
  return maskReveal(function (on, off) {
    return 'linear-gradient(' + direction + ', ' + on + ' ' + percent(100 * progress) + ', ' + off + ' ' + percent(100 * progress) + ')';
  });
}

function diamond(progress, out) {
  var half = 50 * (out ? progress : 1 - progress) * 2;
  return polygonReveal([[50, 50 - half], [50 + half, 50], [50, 50 + half], [50 - half, 50]], out);
}

function clock(progress) {
  return maskReveal(function (on, off) {
    return 'conic-gradient(' + on + ' ' + degrees(360 * progress) + ', ' + off + ' ' + degrees(360 * progress) + ')';
  });
}

// revealTrans's kinds by their numbers; 23 is any of the others.
var REVEALS = [
  function (p) { return rectReveal(50 * p, 50 * p, 100 - 50 * p, 100 - 50 * p, false); }, // box in
  function (p) { return rectReveal(50 - 50 * p, 50 - 50 * p, 50 + 50 * p, 50 + 50 * p, true); }, // box out
  function (p) { return circle(p, false); }, // circle in
  function (p) { return circle(p, true); }, // circle out
  function (p) { return rectReveal(0, 100 - 100 * p, 100, 100, true); }, // wipe up
  function (p) { return rectReveal(0, 0, 100, 100 * p, true); }, // wipe down
  function (p) { return rectReveal(0, 0, 100 * p, 100, true); }, // wipe right
  function (p) { return rectReveal(100 - 100 * p, 0, 100, 100, true); }, // wipe left
  function (p) { return bands('to right', 10, p); }, // vertical blinds
  function (p) { return bands('to bottom', 10, p); }, // horizontal blinds
  function (p) { return bands('to right', 12.5, p); }, // checkerboard across
  function (p) { return bands('to bottom', 12.5, p); }, // checkerboard down
  fade, // random dissolve
  function (p) { return rectReveal(50 * p, 0, 100 - 50 * p, 100, false); }, // split vertical in
  function (p) { return rectReveal(50 - 50 * p, 0, 50 + 50 * p, 100, true); }, // split vertical out
  function (p) { return rectReveal(0, 50 * p, 100, 100 - 50 * p, false); }, // split horizontal in
  function (p) { return rectReveal(0, 50 - 50 * p, 100, 50 + 50 * p, true); }, // split horizontal out
  function (p) { return diagonal('to bottom left', p); }, // strips left down
  function (p) { return diagonal('to top left', p); }, // strips left up
  function (p) { return diagonal('to bottom right', p); }, // strips right down
  function (p) { return diagonal('to top right', p); }, // strips right up
  function (p) { return bands('to bottom', 4, p); }, // random bars horizontal
  function (p) { return bands('to right', 4, p); }, // random bars vertical
];

function textParam(filter, name, fallback) {
  return String(compat.ieFilterParam(filter, name, fallback)).toLowerCase();
}

function numberParam(filter, name, fallback) {
  var value = Number(compat.ieFilterParam(filter, name, fallback));
  return isNaN(value) ? fallback : value;
}

// The effect of a transition filter: a function of the progress.
var EFFECTS = {
  blendtrans: function () { return fade; },
  fade: function () { return fade; },
  randomdissolve: function () { return fade; },
  revealtrans: function (filter) {
    var kind = Math.floor(numberParam(filter, 'transition', 0));
    if (kind < 0 || kind > 22) kind = Math.floor(Math.random() * REVEALS.length);
    return REVEALS[kind];
  },
  barn: function (filter) {
    var vertical = textParam(filter, 'orientation', 'vertical') !== 'horizontal';
    var out = textParam(filter, 'motion', 'out') !== 'in';
    return REVEALS[(vertical ? 13 : 15) + (out ? 1 : 0)];
  },
  blinds: function (filter) {
    var across = /^(left|right)$/.test(textParam(filter, 'direction', 'down'));
    var period = 100 / Math.max(1, numberParam(filter, 'bands', 10));
    return function (p) { return bands(across ? 'to right' : 'to bottom', period, p); };
  },
  checkerboard: function (filter) {
    var down = /^(up|down)$/.test(textParam(filter, 'direction', 'right'));
    var period = 100 / Math.max(1, numberParam(filter, down ? 'squaresy' : 'squaresx', 12));
    return function (p) { return bands(down ? 'to bottom' : 'to right', period, p); };
  },
  gradientwipe: function (filter) {
    var size = 100 * Math.min(1, Math.max(0, numberParam(filter, 'gradientsize', 0.25)));
    var reverse = textParam(filter, 'motion', 'forward') === 'reverse';
    var direction = numberParam(filter, 'wipestyle', 0) === 1 ? (reverse ? 'to top' : 'to bottom')
                                                              : (reverse ? 'to left' : 'to right');
    return function (p) {
      var end = p * (100 + size);
      return maskReveal(function (on, off) {
        return 'linear-gradient(' + direction + ', ' + on + ' ' + percent(end - size) + ', ' + off + ' ' + percent(end) + ')';
      });
    };
  },
  iris: function (filter) {
    var style = textParam(filter, 'irisstyle', 'plus');
    var out = textParam(filter, 'motion', 'out') !== 'in';
    if (style === 'circle') return REVEALS[out ? 3 : 2];
    if (style === 'square') return REVEALS[out ? 1 : 0];
    return function (p) { return diamond(p, out); };
  },
  pixelate: function (filter) {
    var square = Math.max(2, numberParam(filter, 'maxsquare', 50)) / 5;
    return function (p) {
      return {
        shown: { opacity: p, filter: 'blur(' + Math.round((1 - p) * square) + 'px)' },
        hidden: { opacity: 1 - p, filter: 'blur(' + Math.round(p * square) + 'px)' },
      };
    };
  },
  radialwipe: function (filter) {
    var style = textParam(filter, 'wipestyle', 'clock');
    if (style === 'wedge') {
      return function (p) {
        return maskReveal(function (on, off) {
          return 'conic-gradient(' + on + ' ' + degrees(180 * p) + ', ' + off + ' ' + degrees(180 * p) + ', '
                 + off + ' ' + degrees(360 - 180 * p) + ', ' + on + ' ' + degrees(360 - 180 * p) + ')';
        });
      };
    }
    if (style === 'radial') {
      return function (p) {
        return maskReveal(function (on, off) {
          return 'conic-gradient(from 90deg at 0% 0%, ' + on + ' ' + degrees(90 * p) + ', ' + off + ' ' + degrees(90 * p) + ')';
        });
      };
    }
    return clock;
  },
  randombars: function (filter) {
    return REVEALS[textParam(filter, 'orientation', 'horizontal') === 'vertical' ? 22 : 21];
  },
  slide: function (filter) {
    var push = textParam(filter, 'slidestyle', 'hide') !== 'hide';
    return function (p) {
      return {
        shown: { transform: push ? 'translateX(' + percent(100 - 100 * p) + ')' : 'none' },
        hidden: { transform: 'translateX(' + percent(-100 * p) + ')' },
      };
    };
  },
  spiral: function () { return clock; },
  stretch: function () {
    return function (p) {
      return { shown: { transform: 'scaleX(' + Math.max(p, 0.001) + ')' }, hidden: { transform: 'scaleX(' + Math.max(1 - p, 0.001) + ')' } };
    };
  },
  strips: function (filter) {
    var motion = ['leftdown', 'leftup', 'rightdown', 'rightup'].indexOf(textParam(filter, 'motion', 'leftdown'));
    return REVEALS[17 + Math.max(0, motion)];
  },
  wheel: function (filter) {
    var spoke = 360 / Math.max(1, numberParam(filter, 'spokes', 4));
    return function (p) {
      return maskReveal(function (on, off) {
        return 'repeating-conic-gradient(' + on + ' 0deg, ' + on + ' ' + degrees(spoke * p) + ', ' + off + ' '
               + degrees(spoke * p) + ', ' + off + ' ' + degrees(spoke) + ')';
      });
    };
  },
  zigzag: function () { return REVEALS[5]; },
  inset: function () {
    return function (p) { return rectReveal(0, 0, 100 * p, 100 * p, true); };
  },
};

var FRAMES = 40;

// The keyframes of a transition filter, for the element and for the copy
// of its old look.
compat.transitionKeyframes = function (filter) {
  var effect = (EFFECTS[filter.key] || EFFECTS.fade)(filter);
  var shown = [];
  var hidden = [];
  for (var i = 0; i < FRAMES; i++) {
    var looks = effect(i / (FRAMES - 1));
    shown.push(looks.shown);
    hidden.push(looks.hidden);
  }
  return { shown: shown, hidden: hidden };
};

// Where an element's transition stands: 0 stopped, 1 applied, 2 playing.
var STOPPED = 0;
var APPLIED = 1;
var PLAYING = 2;

// A copy of the element's look laid over it, which the page does not reach
// by id or name and whose handlers do not run (a picture's onload would).
function copyOver(element, window) {
  var document = element.ownerDocument;
  var rect = element.getBoundingClientRect();
  var copy = element.cloneNode(true);
  [copy].concat(Array.prototype.slice.call(copy.querySelectorAll('*'))).forEach(function (node) {
    Array.prototype.slice.call(node.attributes).forEach(function (attribute) {
      if (/^(id|name|on.*)$/i.test(attribute.name)) node.removeAttribute(attribute.name);
    });
  });
  var computed = window.getComputedStyle(element);
  for (var i = 0; i < computed.length; i++) copy.style.setProperty(computed[i], computed.getPropertyValue(computed[i]));
  var place = {
    position: 'absolute', left: rect.left + window.scrollX + 'px', top: rect.top + window.scrollY + 'px',
    width: rect.width + 'px', height: rect.height + 'px', margin: '0', 'box-sizing': 'border-box',
    'pointer-events': 'none', 'z-index': '2147483647', transform: 'none',
  };
  Object.keys(place).forEach(function (name) { copy.style.setProperty(name, place[name]); });
  document.documentElement.appendChild(copy);
  return copy;
}

// onfilterchange: listeners of "filterchange", the element's onfilterchange
// property or attribute, with window.event the event.
function fireFilterChange(element, window) {
  var handler = element.onfilterchange;
  if (typeof handler !== 'function' && element.hasAttribute('onfilterchange')) {
    handler = new window.Function('event', element.getAttribute('onfilterchange'));
  }
  var listener = typeof handler === 'function' ? function (event) { handler.call(element, event); } : null;
  if (listener) element.addEventListener('filterchange', listener);
  try {
    element.dispatchEvent(new window.Event('filterchange'));
  } finally {
    if (listener) element.removeEventListener('filterchange', listener);
  }
}

// Plays `filter`'s effect on `element` from its copy over it, for `seconds`,
// then calls `ended`. The animations are the engine's, so the page's own
// style of the element stays untouched.
function play(element, copy, filter, seconds, ended) {
  var frames = compat.transitionKeyframes(filter);
  var timing = { duration: Math.max(0, seconds) * 1000, fill: 'forwards', easing: 'linear' };
  var animations = [element.animate(frames.shown, timing)];
  if (copy) animations.push(copy.animate(frames.hidden, timing));
  animations[0].onfinish = ended;
  return animations;
}

var states = new WeakMap(); // element -> its transition's state

function stateOf(element) {
  var state = states.get(element);
  if (!state) {
    state = { status: STOPPED, copy: null, hold: null, animations: [] };
    states.set(element, state);
  }
  return state;
}

function clear(state) {
  if (state.hold) state.hold.cancel();
  state.animations.forEach(function (animation) { animation.cancel(); });
  if (state.copy) state.copy.remove();
  state.hold = null;
  state.animations = [];
  state.copy = null;
}

function durationOf(filter, given) {
  var seconds = Number(given);
  if (given !== undefined && !isNaN(seconds)) return seconds;
  var declared = Number(compat.ieFilterParam(filter, 'duration', 1));
  return isNaN(declared) ? 1 : declared;
}

compat.onInstall('transitions', function (window) {
  compat.needPart('filters');
  function end(element) {
    var state = stateOf(element);
    if (state.status === STOPPED) return;
    clear(state);
    state.status = STOPPED;
    fireFilterChange(element, window);
  }

  // The members a transition filter object adds, by lower-case name: each
  // gives the member's value. `filterNow()` is the filter as the element's
  // text now holds it.
  compat.transitionMembers = function (element, filterNow) {
    function apply() {
      var state = stateOf(element);
      clear(state);
      state.copy = copyOver(element, window);
      state.hold = element.animate([{ opacity: 0 }, { opacity: 0 }], { duration: 1, fill: 'forwards' });
      state.status = APPLIED;
    }
    function playFor(duration) {
      var state = stateOf(element);
      if (state.status === PLAYING) return;
      if (state.hold) state.hold.cancel();
      state.hold = null;
      state.status = PLAYING;
      var filter = filterNow();
      state.animations = play(element, state.copy, filter, durationOf(filter, duration), function () { end(element); });
    }
    return {
      apply: function () { return apply; },
      play: function () { return playFor; },
      stop: function () { return function stop() { end(element); }; },
      status: function () { return stateOf(element).status; },
      duration: function () { return durationOf(filterNow()); },
    };
  };

  compat.whenParsed(window.document, function () {
    playPageTransition(window);
    tellExitTransitions(window);
  });
});

// A book page's Page-Exit and Site-Exit transitions, told to the viewer,
// which plays them over the next page from a picture of this one as the
// window leaves it: each as the keyframes of that picture's cover and its
// duration, with the page's background for the cover until the picture
// comes. A frame's leave the window as it is.
function tellExitTransitions(window) {
  var document = window.document;
  if (window.parent !== window || !document.body || !compat.settings.pageExitPrompt) return;
  var told = {};
  [['page', 'page-exit'], ['site', 'site-exit']].forEach(function (kind) {
    var filter = compat.ieFilterList(metaTransition(document, [kind[1]]))[0];
    if (filter) told[kind[0]] = { keyframes: compat.transitionKeyframes(filter).hidden, duration: durationOf(filter) * 1000 };
  });
  if (!told.page && !told.site) return;
  var background = window.getComputedStyle(document.body).backgroundColor;
  told.background = /^rgba\(.*, 0\)$/.test(background) ? 'white' : background;
  compat.prompt(compat.settings.pageExitPrompt, JSON.stringify(told));
}

// A book page's transition as it comes: its Page-Enter, or its Site-Enter
// where the page before it was no book page. Nothing of the page before is
// left to show, so the page is revealed from a plain cover of its own
// background.
function metaTransition(document, names) {
  var metas = document.getElementsByTagName('meta');
  for (var i = 0; i < metas.length; i++) {
    var name = String(metas[i].httpEquiv || '').toLowerCase();
    if (names.indexOf(name) >= 0 && metas[i].content) return metas[i].content;
  }
  return '';
}

function playPageTransition(window) {
  var document = window.document;
  if (window.parent !== window || !document.body) return;
  var fromBook = /^quire-book:/.test(document.referrer);
  var filter = compat.ieFilterList(metaTransition(document, fromBook ? ['page-enter'] : ['site-enter', 'page-enter']))[0];
  if (!filter) return;
  var cover = document.createElement('div');
  var background = window.getComputedStyle(document.body).backgroundColor;
  cover.style.cssText = 'position: fixed; left: 0; top: 0; right: 0; bottom: 0; margin: 0; pointer-events: none;'
                        + ' z-index: 2147483647; background: ' + (/^rgba\(.*, 0\)$/.test(background) ? 'white' : background);
  document.documentElement.appendChild(cover);
  var timing = { duration: durationOf(filter) * 1000, fill: 'forwards', easing: 'linear' };
  cover.animate(compat.transitionKeyframes(filter).hidden, timing).onfinish = function () { cover.remove(); };
}
