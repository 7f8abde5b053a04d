// Flash's print actions in the book's movies. print, printAsBitmap, printNum
// and printAsBitmapNum are stored as a getURL of a "print:" or
// "printasbitmap:" address ("print:#bframe") whose window is the clip to
// print; the Flash plug-in printed it through the desktop's print dialog.
// The book's scheme serves ActionScript 1 and 2 movies with those actions
// turned into FSCommands (src/movie/CPrintActions); the player hands those
// of other movies to window.open. Either way no window opens: the frame the
// movie shows is laid out alone for printing and printed through the
// desktop's dialog for the movie's frame.

// The FSCommand of a rewritten print action: the command, a blank and the
// address; its argument is the target.
var PRINT_COMMAND = '__quire_print ';
// ActionScript 2's PrintJob, whose methods the book's scheme gives movies
// (src/movie/CPrintJobBlock): the command, a blank and "start", "addPage"
// (the target as the argument) or "send". The method then returns what the
// page's __quirePrintJobAnswer gives. ActionScript 3's (src/movie/
// CPrintJobClass) sends "addSprite" with the sprite's name (empty for the
// movie's root), and reads the paper from __quirePrintJobPaper once started.
var JOB_COMMAND = '__quire_printjob ';

var PRINT_ADDRESS = /^print(asbitmap)?:(?:#(\w*))?/i;

// The frames Flash printed, and how it scaled them to the page: "bframe"
// and "bmax" fill the page, "bmovie" and no option print the stage at its
// size, shrunk where it is larger than the page. Null for another address.
compat.printRequest = function (address) {
  var match = PRINT_ADDRESS.exec(String(address));
  if (!match) return null;
  var option = (match[2] || '').toLowerCase();
  if (!/^(bframe|bmax|bmovie)$/.test(option)) option = '';
  return { bitmap: !!match[1], option: option, fill: option === 'bframe' || option === 'bmax' };
};

// What the console says where the print differs from Flash's: the player
// draws only the frame it shows, of the whole stage. `frames` is the
// target's number of frames (null where the movie does not tell).
compat.printDifferences = function (target, frames) {
  var notes = [];
  var clip = target === '' ? 'the movie' : '"' + target + '"';
  if (frames === null || frames > 1) {
    notes.push('Flash printed the frames of ' + clip + ' labelled #p, or all ' + (frames === null ? 'of its' : frames) +
               ' frames; the player gives no frame it is not showing, so the frame shown is printed');
  }
  if (!/^(_root|_level\d+|\/?)$/.test(target)) {
    notes.push('Flash printed ' + clip + ' alone; the whole stage as shown is printed');
  }
  return notes;
};

// The same for ActionScript 3's PrintJob.addPage(sprite): `sprite` is its
// name, empty for the movie's root, whose frame shown is what Flash printed.
compat.spritePrintDifferences = function (sprite) {
  return sprite === '' ? [] : ['Flash printed the sprite "' + sprite + '" alone; the whole stage as shown is printed'];
};

var PRINT_CLASS = 'quire-movie-print';
// Printed, the page shows the movie's frame alone; on screen, nothing of it.
var PRINT_STYLE = '@media screen { .' + PRINT_CLASS + ' { display: none !important; } }\n' +
  '@media print {\n' +
  '  html, body { margin: 0 !important; padding: 0 !important; background: none !important; }\n' +
  '  body { visibility: hidden !important; }\n' +
  '  body > :not(.' + PRINT_CLASS + ') { display: none !important; }\n' +
  '  .' + PRINT_CLASS + ' { display: block !important; visibility: visible !important; }\n' +
  '  .' + PRINT_CLASS + ' img { display: block; margin: 0 auto; max-width: 100%; max-height: 100vh;' +
  ' object-fit: contain; }\n' +
  '  .' + PRINT_CLASS + '.fill img { width: 100%; height: auto; }\n' +
  '}\n';

// The player that ran the print: the one the reader last used (a print
// button has the focus), else the first in the page.
function printingPlayer(document) {
  var active = document.activeElement;
  if (active && compat.isMoviePlayer(active)) return active;
  var players = document.querySelectorAll('ruffle-object, ruffle-embed, ruffle-player');
  return players.length > 0 ? players[0] : null;
}

// The frame the player shows, as an image address; null where it draws none.
function shownFrame(player) {
  var canvas = player && player.shadowRoot && player.shadowRoot.querySelector('canvas');
  if (!canvas || canvas.width === 0 || canvas.height === 0) return null;
  try {
    return canvas.toDataURL('image/png');
  } catch (error) {
    return null;
  }
}

// The player's WebGL canvas keeps a frame only until the page is drawn,
// and a print reads it later, in the movie's action: in a page holding a
// movie, WebGL canvases keep what they drew (the page's own scripts of that
// era drew none).
compat.keepDrawnFrames = function (canvasType) {
  var getContext = canvasType.prototype.getContext;
  canvasType.prototype.getContext = function (type, attributes) {
    if (!/^(webgl2?|experimental-webgl)$/.test(String(type))) return getContext.apply(this, arguments);
    return getContext.call(this, type, Object.assign({}, attributes, { preserveDrawingBuffer: true }));
  };
};

function framesOf(player, target) {
  if (typeof player.TGetPropertyAsNumber !== 'function') return null;
  var frames = player.TGetPropertyAsNumber(target === '' ? '_level0' : target, 5);
  return typeof frames === 'number' && !isNaN(frames) ? frames : null;
}

compat.onInstall('moviePrint', function (window) {
  var document = window.document;
  var ask = compat.prompt;
  var enginePrint = window.print.bind(window);
  var sheet = null;
  var laidOut = null;
  // Before the player's code runs: it is added by the same task.
  compat.keepDrawnFrames(window.HTMLCanvasElement);

  // Replaces what the last print laid out, which the engine may still be
  // printing when the page goes on; one page for each image.
  function layOut(images, fill) {
    if (!sheet) {
      sheet = document.createElement('style');
      sheet.textContent = PRINT_STYLE;
      (document.head || document.documentElement).appendChild(sheet);
    }
    if (laidOut) laidOut.remove();
    laidOut = document.createElement('div');
    laidOut.className = PRINT_CLASS + (fill ? ' fill' : '');
    var decoded = images.map(function (image, index) {
      var picture = document.createElement('img');
      picture.src = image;
      if (index < images.length - 1) picture.style.breakAfter = 'page';
      laidOut.appendChild(picture);
      return picture.decode();
    });
    (document.body || document.documentElement).appendChild(laidOut);
    return Promise.all(decoded);
  }

  function print(player, request, target) {
    // Taken while the player still shows the frame its action ran in.
    var image = shownFrame(player);
    // The player runs the movie's frame now and takes no call into it.
    window.setTimeout(function () {
      if (!image) {
        compat.warn('the movie asked to print, and the player shows no frame to print');
        return;
      }
      compat.printDifferences(target, framesOf(player, target)).forEach(compat.warn);
      layOut([image], request.fill).then(function () {
        if (compat.settings.moviePrintPrompt) ask(compat.settings.moviePrintPrompt, '');
        enginePrint();
      }, function (error) {
        compat.warn('the movie\'s frame could not be laid out for printing: ' + error);
      });
    }, 0);
  }

  // The pages of each player's started job, and what the job's last method
  // answers the movie.
  var jobs = new WeakMap();
  var answer;
  compat.defineValue(window, '__quirePrintJobAnswer', function () { return answer; });
  compat.defineValue(window, '__quirePrintJobPaper', function () {
    return JSON.parse(ask(compat.settings.moviePrintPrompt, 'paper'));
  });

  // What the console says of a page added: where the print differs from
  // Flash's, after the movie's action has run.
  function noteAdded(player, method, target) {
    window.setTimeout(function () {
      // A number names a level.
      var clip = /^\d+$/.test(target) ? '_level' + target : target;
      var notes = method === 'addSprite' ? compat.spritePrintDifferences(target)
        : compat.printDifferences(clip, framesOf(player, clip));
      notes.forEach(function (note) { compat.warn('PrintJob.addPage: ' + note); });
    }, 0);
  }

  function runJob(player, method, target) {
    var pages = jobs.get(player);
    answer = false;
    if (method === 'start') {
      jobs.delete(player);
      answer = !!compat.settings.moviePrintPrompt && ask(compat.settings.moviePrintPrompt, 'start') === 'print';
      if (answer) jobs.set(player, []);
    } else if ((method === 'addPage' || method === 'addSprite') && pages) {
      var image = shownFrame(player);
      if (!image) {
        compat.warn('PrintJob.addPage: the player shows no frame to print');
        return;
      }
      pages.push(image);
      answer = true;
      noteAdded(player, method, target);
    } else if (method === 'send' && pages) {
      jobs.delete(player);
      answer = undefined;
      if (pages.length === 0) return;
      layOut(pages, true).then(function () {
        if (ask(compat.settings.moviePrintPrompt, 'send') === 'sending') enginePrint();
      }, function (error) {
        compat.warn('the movie\'s pages could not be laid out for printing: ' + error);
      });
    }
  }

  compat.printByCommand = function (player, command, target) {
    var text = String(command);
    var argument = target === undefined || target === null ? '' : String(target);
    if (text.slice(0, JOB_COMMAND.length) === JOB_COMMAND) {
      runJob(player, text.slice(JOB_COMMAND.length), argument);
      return true;
    }
    if (text.slice(0, PRINT_COMMAND.length) !== PRINT_COMMAND) return false;
    var request = compat.printRequest(text.slice(PRINT_COMMAND.length));
    if (request) print(player, request, argument);
    return true;
  };

  var open = window.open;
  window.open = function (url, name) {
    var request = compat.printRequest(url);
    if (!request) return open.apply(this, arguments);
    print(printingPlayer(document), request, name === undefined || name === null ? '' : String(name));
    return null;
  };
});
