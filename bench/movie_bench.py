#!/usr/bin/env python3
"""Movie figures: how long a Flash movie takes to show in the viewer,
against a plain page of the movie's colour in the same viewer.

Each movie is one frame that paints its whole stage in one colour (the
end-to-end tests' movie). A page around a movie is white, so the colour shows
only once the movie has painted; the bench reads one pixel of the screen
every few milliseconds until it has that colour.

First frame: the viewer on a book whose start page embeds the movie filling
the window, from spawn until the colour is at the window's centre; reference:
the same book whose start page is a plain page of that colour.

Player floor: the same first frame; reference: bare_webkit on a page that
runs the same player (the build's copy, configured as the viewer configures
it, drawing on the renderer the viewer would choose) on the same movie. No
viewer can show the movie sooner than its player does.

Device text: the same first frame, for a movie whose one text field names a
device font and holds Korean text (굴림, "안녕하세요 한국어"); reference: the
same movie with Latin text in it (Arial, "Hello world"). The colour at the
centre is the stage's, beside the field; once it shows, the bench reads the
screen's row through the text until it has the text's ink, since the one
pixel cannot see the text itself.

Second page: in one viewer, once the start page (a movie of colour A, or a
plain page of colour A) has been on screen a second, a key makes it report to
a loopback server and go to a second page (a movie of colour B, or a plain
page of colour B); from the report until colour B is on screen.

Popup: the start page reports and follows a popup link to the movie, which
the viewer shows in a page of its own, or to a plain page; from the report
until the colour is at the popup's centre.

Player steps: where the first frame's time goes. The movie page of the
first-frame book, with a script that reports to the loopback server as the
page starts, the player's script has loaded, its WebAssembly is compiled, the
built player asks for the movie and the movie is loaded; each step is timed
from spawn, and the colour on screen closes the list. A second after the
movie has loaded, the page has the same player load a second movie, as a
player that outlived its page would for the next page's movie; from that
moment until the second colour is on screen.

Every figure is the median of several runs, viewer and reference in turn
after one warm-up round. Run alone: python3 bench/movie_bench.py --build DIR.
"""

import ctypes
import ctypes.util
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse

import media_bench
import popup_bench
from bench_support import bare_path, run_alone
from viewer_session import ViewerSession, build_of, check_build

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from test_fonts import INK, device_text_movie, is_ink  # noqa: E402  (the tests' folder is on the path)
from test_popups import GREEN, ORANGE, popup_link, swf  # noqa: E402
from viewer_harness import page, write_tree  # noqa: E402

FIRST_FRAME_TARGET = 0.5
PLAYER_FLOOR_TARGET = 0.1
PLAYER_FLOOR = "player floor"
DEVICE_TEXT_TARGET = 0.1
SECOND_PAGE_TARGET = 0.3
# The main window is maximised on the 1280 x 800 screen: its page lies under
# the screen's centre.
WINDOW_CENTRE = (640, 400)
POPUP_PLACE = (340, 200, 600, 400)
POPUP_CENTRE = (POPUP_PLACE[0] + POPUP_PLACE[2] // 2, POPUP_PLACE[1] + POPUP_PLACE[3] // 2)
# A page shown this long has finished loading; its second page is then timed alone.
SHOWN_SECONDS = 1.0
POLL_SECONDS = 0.005
NEXT_KEY = "n"

# One device-font field, the same in both movies but for its text. The movie
# fills the page's width, so the field lies on the left third of the screen
# and the centre shows the stage; the row through the centre crosses the text.
KOREAN_TEXT = ("굴림", "안녕하세요 한국어")
LATIN_TEXT = ("Arial", "Hello world")
DEVICE_TEXT = "device text"
TEXT_LATER = "device text: its ink after the colour"
TEXT_ROW = (0, WINDOW_CENTRE[0], WINDOW_CENTRE[1])
# A 32 px text scaled to the screen leaves dozens of ink pixels on the row.
TEXT_MIN_INK = 10
TEXT_WAIT = 2.0

PAGE_STYLE = "<style>html, body { margin: 0; height: 100%%; background: #%s; } embed { display: block; }</style>\n"

# The page reports, then navigates once the report is answered: the time runs
# from a moment both the viewer and the reference pass alike.
NEXT_ON_KEY = """
window.addEventListener('keydown', function (e) {
  if (e.key != '%(key)s') return;
  fetch('%(server)s/next', {mode: 'no-cors', cache: 'no-store'}).finally(function () {
    location.href = 'second.htm';
  });
}, true);
"""

REPORT_AND_OPEN = """
window.addEventListener('load', function () {
  fetch('%(server)s/main', {mode: 'no-cors', cache: 'no-store'}).finally(function () {
    location.href = '%(link)s';
  });
});
"""


# The page's steps as the player passes them. The player (Ruffle) compiles
# its WebAssembly with instantiateStreaming and asks for the movie with fetch
# once it is built; its element fires loadeddata once the movie is loaded.
STEPS = ("page", "player script", "player compiled", "movie asked for", "movie loaded")
STEP_SCRIPT = """
(function () {
  var fetchFile = window.fetch;
  // Each report carries its moment: while the player runs its code, the
  // page sends nothing, and a report would arrive late.
  function report(step) {
    var at = performance.timeOrigin + performance.now();
    fetchFile('%(server)s/' + encodeURIComponent(step) + '?at=' + at, {mode: 'no-cors', cache: 'no-store'});
  }
  report('page');
  var instantiate = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = function () {
    return instantiate.apply(this, arguments).then(function (result) {
      report('player compiled');
      return result;
    });
  };
  window.fetch = function (resource) {
    if (/\\.swf$/.test(String(resource && resource.url || resource))) report('movie asked for');
    return fetchFile.apply(this, arguments);
  };
  new MutationObserver(function (mutations) {
    mutations.forEach(function (mutation) {
      Array.prototype.forEach.call(mutation.addedNodes, function (node) {
        if (node.nodeName == 'SCRIPT' && /ruffle\\.js$/.test(node.src)) {
          node.addEventListener('load', function () { report('player script'); });
        }
      });
    });
  }).observe(document, {childList: true, subtree: true});
  // The player's element fires loadeddata without bubbling: it is caught on its way down.
  document.addEventListener('loadeddata', function loaded(event) {
    document.removeEventListener('loadeddata', loaded, true);
    report('movie loaded');
    setTimeout(function () {
      report('replace');
      event.target.load('orange.swf');
    }, 1000);
  }, true);
})();
"""
ON_SCREEN = "on screen"
WARM = "same player: second movie to colour"


class ScreenPixel:
    """One pixel of the screen through Xlib: a 1 x 1 image of the root window
    shows whichever window is on top there, for far less than a screenshot."""

    ALL_PLANES = 0xFFFFFFFFFFFFFFFF
    Z_PIXMAP = 2

    def __init__(self, display_name):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.c_void_p
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XGetPixel.restype = ctypes.c_ulong
        x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.display = x11.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {display_name}")
        self.root = x11.XDefaultRootWindow(self.display)

    def rgb(self, x, y):
        image = self.x11.XGetImage(self.display, self.root, x, y, 1, 1, self.ALL_PLANES, self.Z_PIXMAP)
        if not image:
            raise RuntimeError(f"no image of the screen at {x},{y}")
        try:
            value = self.x11.XGetPixel(image, 0, 0)
        finally:
            self.x11.XDestroyImage(image)
        return self.decode(value)

    @staticmethod
    def decode(value):
        # The screen is 24 bits deep, red in the high byte.
        return (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF

    def row(self, x_from, x_to, y):
        """The pixels of part of one row of the screen, in one request."""
        image = self.x11.XGetImage(self.display, self.root, x_from, y, x_to - x_from, 1, self.ALL_PLANES,
                                   self.Z_PIXMAP)
        if not image:
            raise RuntimeError(f"no image of the screen's row {y}")
        try:
            return [self.decode(self.x11.XGetPixel(image, x, 0)) for x in range(x_to - x_from)]
        finally:
            self.x11.XDestroyImage(image)

    def wait_for(self, point, rgb, session, timeout):
        """The moment the pixel at `point` first has the colour."""
        deadline = time.monotonic() + timeout
        while True:
            now = time.monotonic()
            if self.rgb(*point) == rgb:
                return now
            session.check_alive()
            if now > deadline:
                raise RuntimeError(f"{session.name} showed no #{bytes(rgb).hex()} at {point} within {timeout} s "
                                   f"(the pixel is #{bytes(self.rgb(*point)).hex()})")
            time.sleep(POLL_SECONDS)

    def wait_clear(self, points, colours, timeout):
        """Waits until no point shows any of the colours: the X server takes
        down the windows of an ended viewer some time after its processes
        have gone, and the next run must not see them."""
        deadline = time.monotonic() + timeout
        while any(self.rgb(*point) in colours for point in points):
            if time.monotonic() > deadline:
                raise RuntimeError(f"the screen still shows an ended viewer's colours at {points} after {timeout} s")
            time.sleep(POLL_SECONDS)

    def close(self):
        self.x11.XCloseDisplay(self.display)


def movie_page(movie, script=""):
    """A white page that the movie fills."""
    return page("movie", f'<embed src="{movie}" width="100%" height="100%">', script, head=PAGE_STYLE % "fff")


def plain_page(rgb, script=""):
    return page("plain", "", script, head=PAGE_STYLE % bytes(rgb).hex())


def graphics_device():
    """Whether Mesa has a GPU's render node, as the viewer asks: without one
    the viewer has the player draw on a canvas and WebKit draw pages without
    compositing."""
    try:
        return any(name.startswith("renderD") for name in os.listdir("/dev/dri"))
    except OSError:
        return False


def bare_player_page(viewer, movie):
    """A white page that runs the viewer's player on the movie, filling it."""
    player = os.path.join(os.path.dirname(os.path.abspath(viewer)), "resources", "ruffle") + "/"
    config = {"autoplay": "on", "unmuteOverlay": "hidden", "splashScreen": False, "allowScriptAccess": True,
              "openUrlMode": "allow", "publicPath": "quire-book://" + urllib.parse.quote(player)}
    if not graphics_device():
        config["preferredRenderer"] = "canvas"
    script = f"window.RufflePlayer = {{config: {json.dumps(config)}}};"
    return page("movie", f'<embed src="{movie}" width="100%" height="100%">', script,
                head=PAGE_STYLE % "fff" + f'<script src="{config["publicPath"]}ruffle.js"></script>\n')


def make_books(root, server, viewer):
    """{figure: {"viewer"|"reference": book folder}}"""
    next_script = NEXT_ON_KEY % {"key": NEXT_KEY, "server": server}

    def popup_script(target):
        return REPORT_AND_OPEN % {"server": server, "link": popup_link(*POPUP_PLACE, "Popup", target)}

    movies = {"green.swf": swf(GREEN), "orange.swf": swf(ORANGE)}
    books = {"first frame": {
        "viewer": {"intro.htm": movie_page("green.swf"), **movies},
        "reference": {"intro.htm": plain_page(GREEN)},
    }, PLAYER_FLOOR: {
        "viewer": {"intro.htm": movie_page("green.swf"), **movies},
        "reference": {"intro.htm": bare_player_page(viewer, "green.swf"), **movies},
    }, DEVICE_TEXT: {
        side: {"intro.htm": movie_page("text.swf"), "text.swf": device_text_movie([field], GREEN, INK)[0]}
        for side, field in (("viewer", KOREAN_TEXT), ("reference", LATIN_TEXT))
    }, "second page": {
        "viewer": {"intro.htm": movie_page("green.swf", next_script), "second.htm": movie_page("orange.swf"),
                   **movies},
        "reference": {"intro.htm": plain_page(GREEN, next_script), "second.htm": plain_page(ORANGE)},
    }, "popup": {
        "viewer": {"intro.htm": page("popup", "<p>A movie in a popup.</p>", popup_script("orange.swf")), **movies},
        "reference": {"intro.htm": page("popup", "<p>A page in a popup.</p>", popup_script("orange.htm")),
                      "orange.htm": plain_page(ORANGE)},
    }}
    books["steps"] = {"viewer": {"intro.htm": movie_page("green.swf", STEP_SCRIPT % {"server": server}), **movies}}
    return {figure: {side: write_tree(os.path.join(root, figure.replace(" ", "-"), side), files)
                     for side, files in sides.items()}
            for figure, sides in books.items()}


def first_frame(viewer, book, env, pixel, reports, timeout, tree_watch):
    started = time.monotonic()
    session = ViewerSession([viewer, book], env, tree_watch)
    try:
        return pixel.wait_for(WINDOW_CENTRE, GREEN, session, timeout) - started
    finally:
        session.end()


def player_floor(viewer, book, env, pixel, reports, timeout, tree_watch):
    """The first frame in the viewer, or in bare_webkit for the reference's
    book, with the environment the viewer gives WebKit."""
    if not book.endswith(os.sep + "reference"):
        return first_frame(viewer, book, env, pixel, reports, timeout, tree_watch)
    bare_env = dict(env)
    if not graphics_device():
        bare_env["WEBKIT_DISABLE_COMPOSITING_MODE"] = "1"
    started = time.monotonic()
    build = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(viewer))))
    session = ViewerSession([bare_path(build), os.path.join(book, "intro.htm")], bare_env, tree_watch)
    try:
        return pixel.wait_for(WINDOW_CENTRE, GREEN, session, timeout) - started
    finally:
        session.end()


def device_text(viewer, book, env, pixel, reports, timeout, tree_watch):
    """(first frame, seconds from the colour until the text's ink is on its
    row, or None when it never came)."""
    started = time.monotonic()
    session = ViewerSession([viewer, book], env, tree_watch)
    try:
        shown = pixel.wait_for(WINDOW_CENTRE, GREEN, session, timeout)
        while True:
            now = time.monotonic()
            if sum(1 for rgb in pixel.row(*TEXT_ROW) if is_ink(rgb)) >= TEXT_MIN_INK:
                return shown - started, now - shown
            if now - shown > TEXT_WAIT:
                return shown - started, None
            time.sleep(POLL_SECONDS)
    finally:
        session.end()


def second_page(viewer, book, env, pixel, reports, timeout, tree_watch):
    session = ViewerSession([viewer, book], env, tree_watch)
    try:
        pixel.wait_for(WINDOW_CENTRE, GREEN, session, timeout)
        time.sleep(SHOWN_SECONDS)
        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(session.pid)],
                                env=env, capture_output=True, text=True).stdout.split()
        if len(window) != 1:
            raise RuntimeError(f"{session.name} shows {len(window)} windows, not its main window alone")
        # The key goes to the window that has the focus, so the main window is activated first.
        key = subprocess.Popen(["xdotool", "windowactivate", "--sync", window[0], "key", NEXT_KEY],
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        shown = pixel.wait_for(WINDOW_CENTRE, ORANGE, session, timeout)
        _, errors = key.communicate()
        if key.returncode != 0:
            raise RuntimeError(f"xdotool failed to press {NEXT_KEY} in the viewer: {errors.decode().strip()}")
    finally:
        session.end()
    return shown - reported(reports, "next", shown)


def popup(viewer, book, env, pixel, reports, timeout, tree_watch):
    session = ViewerSession([viewer, book], env, tree_watch)
    try:
        shown = pixel.wait_for(POPUP_CENTRE, ORANGE, session, timeout)
    finally:
        session.end()
    return shown - reported(reports, "main", shown)


def player_steps(viewer, book, env, pixel, reports, timeout, tree_watch):
    """{step: seconds}: each step from spawn, and the same player's second
    movie from the page's asking to its colour."""
    started = time.monotonic()
    session = ViewerSession([viewer, book], env, tree_watch)
    try:
        shown = pixel.wait_for(WINDOW_CENTRE, GREEN, session, timeout)
        again = pixel.wait_for(WINDOW_CENTRE, ORANGE, session, timeout)
    finally:
        session.end()
    steps = {step: report_of(reports, step, timeout) - started for step in STEPS}
    steps[ON_SCREEN] = shown - started
    steps[WARM] = again - report_of(reports, "replace", timeout)
    return steps


def report_of(reports, name, timeout):
    """The moment, on the monotonic clock, that the page gave in its report
    of `name` (the page's clock is the wall clock)."""
    prefix = urllib.parse.quote(name) + "?at="
    deadline = time.monotonic() + timeout
    while not (paths := [path for path in reports.paths() if path.startswith(prefix)]):
        if time.monotonic() > deadline:
            raise RuntimeError(f"the page did not report {name}")
        time.sleep(POLL_SECONDS)
    return float(paths[0][len(prefix):]) / 1000 - (time.time() - time.monotonic())


def reported(reports, name, shown):
    moment = reports.get(name)
    if moment is None or moment > shown:
        raise RuntimeError(f"the page had not reported {name} when the colour showed")
    return moment


FIGURES = {"first frame": first_frame, PLAYER_FLOOR: player_floor, DEVICE_TEXT: device_text, "second page": second_page, "popup": popup}


def measure(viewer, display, runs, timeout, tree_watch):
    """{figure: {"viewer"|"reference": [seconds]}}"""
    results = {figure: {"viewer": [], "reference": []} for figure in (*FIGURES, TEXT_LATER)}
    root = tempfile.mkdtemp(prefix="quire-movie-bench-")
    reports = popup_bench.Reports()
    pixel = ScreenPixel(display)
    try:
        env = media_bench.quiet_env(root, display)
        books = make_books(root, reports.url, viewer)
        build = build_of(viewer)
        for figure, measure_once in FIGURES.items():
            for round_number in range(runs + 1):
                order = ["viewer", "reference"] if round_number % 2 == 0 else ["reference", "viewer"]
                for side in order:
                    pixel.wait_clear((WINDOW_CENTRE, POPUP_CENTRE), (GREEN, ORANGE), timeout)
                    reports.clear()
                    seconds = measure_once(viewer, books[figure][side], env, pixel, reports, timeout, tree_watch)
                    if figure == DEVICE_TEXT:
                        seconds, text_later = seconds
                    if round_number > 0:  # the first round warms the file cache and WebKit's own caches
                        results[figure][side].append(seconds)
                        if figure == DEVICE_TEXT:
                            results[TEXT_LATER][side].append(text_later)
                    check_build(viewer, build)
        results["steps"] = {}
        for _ in range(runs):
            pixel.wait_clear((WINDOW_CENTRE, POPUP_CENTRE), (GREEN, ORANGE), timeout)
            reports.clear()
            for step, seconds in player_steps(viewer, books["steps"]["viewer"], env, pixel, reports, timeout,
                                              tree_watch).items():
                results["steps"].setdefault(step, []).append(seconds)
            check_build(viewer, build)
    finally:
        pixel.close()
        reports.close()
        shutil.rmtree(root, ignore_errors=True)
    return results


def rows(results):
    """Rows of run_bench's table."""
    table = []
    for figure, name, target in (("first frame", "movie: first frame, spawn to colour (vs plain page)",
                                  FIRST_FRAME_TARGET),
                                 (PLAYER_FLOOR, "movie: first frame, spawn to colour (vs its player in bare WebKit)",
                                  PLAYER_FLOOR_TARGET),
                                 (DEVICE_TEXT, "movie: first frame, Korean device text (vs same movie, Latin text)",
                                  DEVICE_TEXT_TARGET),
                                 ("second page", "movie: second movie page, navigation to colour (vs plain)",
                                  SECOND_PAGE_TARGET),
                                 ("popup", "movie: in a popup, link to colour (vs page in a popup)", None)):
        ours = statistics.median(results[figure]["viewer"])
        reference = statistics.median(results[figure]["reference"])
        table.append((name, f"{ours:.3f} s ({ours - reference:+.3f})", f"{reference:.3f} s", ours / reference,
                      "-" if target is None else f"<= +{target} s",
                      None if target is None else ours - reference <= target))
    return table


def notes(results, runs):
    steps = results["steps"]
    return [f"movie: median of {runs} runs each, alternating, after one warm-up round; reference = the same "
            f"viewer showing a plain page of the movie's colour; the colour read at one pixel every "
            f"{POLL_SECONDS * 1000:.0f} ms; the second page is asked for {SHOWN_SECONDS:.0f} s after the first "
            f"showed; the viewer column adds the difference",
            f"movie: player floor: reference = bare_webkit showing a page that runs the build's player, "
            f"configured as the viewer configures it (renderer {'its own choice' if graphics_device() else 'canvas'}), "
            f"on the same movie",
            "movie: the first frame's steps, s from spawn (median of %d runs): %s" % (
                runs, ", ".join(f"{step} {statistics.median(steps[step]):.3f}" for step in STEPS + (ON_SCREEN,))),
            f"movie: the same player, asked to load a second movie, shows it "
            f"{statistics.median(steps[WARM]):.3f} s later",
            f"movie: device text: one field, {KOREAN_TEXT[0]} \"{KOREAN_TEXT[1]}\" vs {LATIN_TEXT[0]} "
            f"\"{LATIN_TEXT[1]}\", at 32 px beside the movie's colour; the colour shows the first frame, not "
            f"the text, so the row through the text is read from then until it has the text's ink: "
            f"{text_later(results[TEXT_LATER]['viewer'])} (Korean), "
            f"{text_later(results[TEXT_LATER]['reference'])} (Latin)"]


def text_later(lags):
    seen = [lag for lag in lags if lag is not None]
    told = f"ink in {len(seen)} of {len(lags)} runs"
    if seen:
        told += f", median {statistics.median(seen):.3f} s after the colour"
    if len(seen) < len(lags):
        told += f" (none within {TEXT_WAIT:.0f} s in the others)"
    return told


def all_runs(results):
    return [f"  {figure}: {side} {' '.join('-' if s is None else f'{s:.3f}' for s in runs)}"
            for figure, sides in results.items() for side, runs in sides.items()]


def main():
    return run_alone(__doc__.splitlines()[0], 7, measure, lambda results, runs: (
        rows(results), notes(results, runs) + ["all runs (s):"] + all_runs(results)))


if __name__ == "__main__":
    sys.exit(main())
