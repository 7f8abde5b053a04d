// Typing through an input method into a movie's text field. The player
// receives text as key presses: a focused editable field of a movie focuses
// the player's hidden input, and each time that input changes the player
// types what it holds into the field as keys and empties it. An input method
// composes in that input, so every step of a composition (ㅎ, 하, 한) was
// typed into the field, and emptying the input under the input method broke
// the composition off. Here the player is kept out of a composition: the
// keys the input method takes and the input's changes while composing do
// not reach it, the composed text is typed into the field once, when the
// input method commits it, and meanwhile the hidden input shows the
// composition beside where the reader last pointed in the movie.

var HIDDEN_INPUT_ID = 'virtual-keyboard';

// The player's hidden input an event is for, if it is one.
function playerInput(event) {
  var target = event.composedPath()[0];
  if (!target || target.nodeName !== 'INPUT' || target.id !== HIDDEN_INPUT_ID) return null;
  var root = target.getRootNode();
  return root && root.host ? target : null;
}

// A key that an input method takes: the engine names it by the code 229
// ("Process" or "Unidentified").
function composingKey(event) {
  return event.isComposing || event.keyCode === 229;
}

// Types `text` into the movie as the player types its hidden input's text:
// a key press for each character, at the player's element.
function typeIntoMovie(window, host, text) {
  for (var character of text) {
    ['keydown', 'keyup'].forEach(function (type) {
      host.dispatchEvent(new window.KeyboardEvent(type, { key: character, bubbles: true }));
    });
  }
}

// Where the composition shows: a small box over the movie, at the point the
// reader last pressed in it (the field they clicked), else at its top left;
// it stays inside the movie.
var PREEDIT_STYLE = {
  position: 'absolute', opacity: '1', width: '8em', height: '1.6em', 'z-index': '2147483647', padding: '0 2px',
  font: '16px sans-serif', color: 'black', background: 'white', border: '1px solid #4a90d9', outline: 'none',
  'pointer-events': 'none',
};

function showComposition(input, point) {
  var host = input.getRootNode().host;
  var box = host.getBoundingClientRect();
  Object.keys(PREEDIT_STYLE).forEach(function (name) { input.style.setProperty(name, PREEDIT_STYLE[name]); });
  var x = point && point.host === host ? point.x : 0;
  var y = point && point.host === host ? point.y + 4 : 0;
  input.style.left = Math.max(0, Math.min(x, box.width - input.offsetWidth)) + 'px';
  input.style.top = Math.max(0, Math.min(y, box.height - input.offsetHeight)) + 'px';
}

// Types what the hidden input holds into the movie and empties it.
function flush(window, input) {
  var text = input.value;
  input.value = '';
  if (text) typeIntoMovie(window, input.getRootNode().host, text);
}

function hideComposition(input) {
  input.removeAttribute('style');
}

compat.onInstall('ime', function (window) {
  var composing = false;
  // The keys whose press the input method took: their release is the
  // input method's too.
  var takenKeys = new Set();
  // The last press in a movie, relative to its player.
  var point = null;

  window.addEventListener('pointerdown', function (event) {
    var host = event.target;
    if (!host || !host.shadowRoot || !host.shadowRoot.getElementById(HIDDEN_INPUT_ID)) return;
    var box = host.getBoundingClientRect();
    point = { host: host, x: event.clientX - box.left, y: event.clientY - box.top };
  }, true);

  // Listened to on the window while it captures, the events reach the
  // layer before the player's own listeners (on the window as they bubble,
  // and on the hidden input).
  window.addEventListener('keydown', function (event) {
    if (!playerInput(event) || !composingKey(event)) return;
    takenKeys.add(event.code);
    event.stopImmediatePropagation();
  }, true);

  window.addEventListener('keyup', function (event) {
    if (!playerInput(event) || !(composingKey(event) || takenKeys.has(event.code))) return;
    takenKeys.delete(event.code);
    event.stopImmediatePropagation();
  }, true);

  window.addEventListener('compositionstart', function (event) {
    var input = playerInput(event);
    if (!input) return;
    composing = true;
    showComposition(input, point);
  }, true);

  window.addEventListener('compositionend', function (event) {
    var input = playerInput(event);
    if (!input) return;
    composing = false;
    hideComposition(input);
    flush(window, input);
  }, true);

  // The hidden input's changes: a composition's steps stay in it; what the
  // input method commits, or text that arrives without a key press, is
  // typed into the movie once and the input emptied, as the player does.
  // The engine inserts a syllable that ibus's Hangul engine commits after it
  // ends the composition, and a letter composed through a dead key before
  // (the standard's order): the commit is typed at whichever comes last.
  window.addEventListener('input', function (event) {
    var input = playerInput(event);
    if (!input) return;
    event.stopImmediatePropagation();
    if (event.inputType === 'insertCompositionText' || event.inputType === 'deleteCompositionText') return;
    if (!composing) flush(window, input);
  }, true);
});
