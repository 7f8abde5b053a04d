#!/usr/bin/env python3
"""Movie starts under load: how often the Flash player fails to start a
movie, in the viewer and in a bare WebKit window running the same player.

Movies: an ActionScript 2 movie that registers a callback and tells the page
it is ready (FSCommand), and an ActionScript 3 movie that tells the page at
its start; each plain ("FWS"), zlib ("CWS") and LZMA ("ZWS") compressed.
Cases: the movie on a page of the main window, on a page in a popup, and on a
page that scripts it (calls the ActionScript 2 movie's callback once it is
ready and checks the answer). One session is one program started on a book
of one movie and one case whose pages each hold the movie and go on to the
next once it has shown; every page is one start of the player.

Each page reports to a loopback server: the movie shown (its first frame ran
and reached the page), and every error the page sees (uncaught, unhandled
rejections, the console's errors). A start fails when the player trapped (a
WebAssembly RuntimeError), panicked ("panicked at", "Ruffle is panicking"),
or the movie never showed within the timeout; a start whose player trapped
or panicked fails even where its movie showed after all. In the viewer a
failed player is replaced by a new one, which starts the movie again (the
viewer's trace tells it, a `movie` event with `recovered`): such a start is
counted as recovered, a failure too but one the reader would barely notice,
and its session goes on. A session that fails otherwise is ended and the
next one goes on with the starts left. SIGTERM ends the run as Ctrl-C does:
the sessions, the displays and the spinning processes end with it.

Every core is kept busy while it runs (--load, one spinning process per core
by default), with several displays at once (--displays). --env NAME=VALUE
gives both programs a variable (JavaScriptCore's options, JSC_...), so that
an engine option can be measured; --compile buffered has the pages compile
the player's WebAssembly from the whole file rather than as it streams in.
By default a page goes on as soon as its movie showed; --dwell SECONDS keeps
it that long, so that a player that fails while it plays (and the new player
that takes it over, which must show and answer again) is counted too.

Run alone: python3 bench/movie_stress_bench.py --build DIR [--starts 2000].
"""

import argparse
import json
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

import popup_bench
from bench_support import Display, TreeWatch, bare_path, become_subreaper, fail, load_average, print_table, viewer_path
from viewer_session import ViewerSession

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from test_input_methods import as3_movie  # noqa: E402  (the tests' folder is on the path)
from test_movie_scripting import answering_movie, compressed  # noqa: E402
from test_popups import popup_link  # noqa: E402
from viewer_harness import page, write_tree  # noqa: E402

SIDES = ("viewer", "bare")
OUTCOMES = ("shown", "recovered", "trap", "panic", "never shown")
PAGES_PER_SESSION = 10
START_TIMEOUT = 40.0
# Errors that come just after the first one (a panic ends in a trap) belong to the same failure.
SETTLE = 1.5
STRESS_TARGET = 0
# How long the viewer's trace may take to tell that a new player took a failed movie over.
RECOVERY_WAIT = 15.0
# Set on Ctrl-C or SIGTERM: every display's sessions end.
STOP = threading.Event()

# Every page reports its errors and its movie; `start` is the page's place in the session.
REPORT_SCRIPT = """
(function () {
  var server = %(server)s, start = %(start)d;
  function send(kind, text) {
    return fetch(server + '/' + kind + '?start=' + start + '&text=' + encodeURIComponent(text || ''),
          {mode: 'no-cors', cache: 'no-store'}).catch(function () {});
  }
  // While a new player takes a failed movie over, the page waits for it to tell it is ready.
  function report(text) {
    if (/RuntimeError|panicked at|Ruffle is panicking/.test(text)) clearTimeout(timer);
    return send('error', text);
  }
  window.addEventListener('error', function (event) {
    report(String(event.error && event.error.stack ? event.error + ' ' + event.error.stack : event.message));
  });
  window.addEventListener('unhandledrejection', function (event) {
    var reason = event.reason;
    report(String(reason && reason.stack ? reason + ' ' + reason.stack : reason));
  });
  var consoleError = console.error;
  console.error = function () {
    report(Array.prototype.map.call(arguments, String).join(' '));
    return consoleError.apply(console, arguments);
  };
  // The page stays %(dwell)d ms after its movie showed; a new player that took
  // the movie over in that time tells again that it is ready, and the page
  // waits again and scripts the new player.
  var shown = false, timer = null;
  window.m_DoFSCommand = function () {
    if (shown) return;
    clearTimeout(timer);
    timer = setTimeout(function () {
      shown = true;
      if (%(scripted)s) {
        var answer;
        try {
          answer = document.getElementById('m').answer('x');
        } catch (error) {
          answer = 'threw ' + error;
        }
        if (answer !== 'got x') {
          send('error', 'the movie answered ' + answer);
          return;
        }
      }
      // On once the report is in: a page that leaves cancels its requests.
      send('shown').then(function () { if (%(next)s) location.href = %(next)s; });
    }, %(dwell)d);
  };
})();
"""

# --compile buffered: the page has the player compile its WebAssembly from
# the whole file rather than while it streams in, as a server that sends no
# WebAssembly type makes it do.
BUFFERED_COMPILE = """
WebAssembly.instantiateStreaming = function (source, imports) {
  return Promise.resolve(source).then(function (response) { return response.arrayBuffer(); })
    .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
};
"""

# In the bare window the page loads the player itself, configured as the
# viewer configures it, and hands the player's FSCommand to the page as IE did.
BARE_PLAYER = """
window.RufflePlayer = {config: %(config)s};
new MutationObserver(function () {
  Array.prototype.forEach.call(document.querySelectorAll('ruffle-embed, ruffle-object'), function (player) {
    if (!player.onFSCommand) player.onFSCommand = function (command, args) { window[player.id + '_DoFSCommand'](command, args); };
  });
}).observe(document, {childList: true, subtree: true});
"""


def movies():
    """{name: bytes}"""
    found = {}
    for script, movie in (("as2", answering_movie()), ("as3", as3_movie())):
        found[f"{script}-FWS"] = movie
        for kind in ("CWS", "ZWS"):
            found[f"{script}-{kind}"] = compressed(movie, kind)
    return found


def kinds():
    """(case, movie) of every session: ActionScript 3's movie has no
    callback, so only ActionScript 2's is scripted."""
    names = sorted(movies())
    return [(case, name) for case in ("page", "popup", "scripted") for name in names
            if case != "scripted" or name.startswith("as2")]


def player_config(viewer):
    player = os.path.join(os.path.dirname(os.path.abspath(viewer)), "resources", "ruffle") + "/"
    config = {"autoplay": "on", "unmuteOverlay": "hidden", "splashScreen": False, "allowScriptAccess": True,
              "openUrlMode": "allow", "publicPath": "quire-book://" + urllib.parse.quote(player)}
    if not graphics_device():
        config["preferredRenderer"] = "canvas"
    return config


def graphics_device():
    try:
        return any(name.startswith("renderD") for name in os.listdir("/dev/dri"))
    except OSError:
        return False


def chain(server, movie, scripted, names, config, compile_script, dwell):
    """The pages of one session: names[i] shows the movie and goes on to names[i + 1]."""
    files = {}
    for index, name in enumerate(names):
        following = json.dumps(names[index + 1]) if index + 1 < len(names) else "null"
        script = REPORT_SCRIPT % {"server": json.dumps(server), "start": index, "scripted": json.dumps(scripted),
                                  "next": following, "dwell": round(dwell * 1000)}
        head = ""
        script = compile_script + script
        if config:
            script = BARE_PLAYER % {"config": json.dumps(config)} + script
            head = f'<script src="{config["publicPath"]}ruffle.js"></script>\n'
        files[name] = page(f"start {index}", f'<embed id="m" name="m" src="{movie}.swf" width="400" height="300">',
                           script, head=head)
    return files


def make_book(folder, server, case, movie, side, viewer, compile_script="", dwell=0.0):
    """Writes one session's book; returns the program's arguments after its name."""
    config = player_config(viewer) if side == "bare" else None
    files = {f"{movie}.swf": movies()[movie]}
    if case == "popup":
        names = [f"p{index}.htm" for index in range(PAGES_PER_SESSION)]
        files.update(chain(server, movie, False, names, config, compile_script, dwell))
        files["intro.htm"] = page("popup", "<p>The movie opens in a popup.</p>", "window.onload = function () {"
                                  f" location.href = {json.dumps(popup_link(300, 150, 640, 480, 'Movie', names[0]))};"
                                  " };")
    else:
        names = ["intro.htm"] + [f"s{index}.htm" for index in range(1, PAGES_PER_SESSION)]
        files.update(chain(server, movie, case == "scripted", names, config, compile_script, dwell))
    write_tree(folder, files)
    start = os.path.join(folder, "intro.htm")
    if side == "viewer":
        return [start]
    return (["--popup", os.path.join(folder, "p0.htm")] if case == "popup" else []) + [start]


class Reports(popup_bench.Reports):
    """The loopback server each display's pages report to, at /<slot>/<kind>."""

    def __init__(self):
        self.slots = {}
        super().__init__()

    def arrived(self, path):
        address = urllib.parse.urlsplit(path)
        parts = address.path.strip("/").split("/")
        query = urllib.parse.parse_qs(address.query)
        if len(parts) == 2 and parts[0].isdigit():
            self.note(int(parts[0]), parts[1], int(query.get("start", ["-1"])[0]), query.get("text", [""])[0])

    def note(self, slot, kind, start, text):
        with self.lock:
            self.slots.setdefault(slot, []).append((time.monotonic(), kind, start, text))

    def take(self, slot):
        with self.lock:
            return list(self.slots.pop(slot, []))

    def peek(self, slot):
        with self.lock:
            return list(self.slots.get(slot, []))


def classify(texts):
    """The failure that a start's error texts show, or None."""
    if any("panicked at" in text or "Ruffle is panicking" in text for text in texts):
        return "panic"
    if any("RuntimeError" in text for text in texts):
        return "trap"
    return None


def recoveries(trace):
    """[recovered] of the viewer's trace's `movie` events of failed players."""
    try:
        with open(trace, encoding="utf-8") as f:
            events = [json.loads(line) for line in f if '"recovered"' in line]
    except (OSError, ValueError):
        return []
    return [event["recovered"] for event in events if event.get("event") == "movie"]


def run_session(argv, env, reports, slot, starts_left, timeout, trace=None):
    """One program on one book; returns ([outcome per start], [error texts]).
    `trace`: the viewer's trace, which tells the movies a new player took over."""
    reports.take(slot)
    session = ViewerSession(argv, env, TreeWatch)
    outcomes = []
    errors = []
    # How many of the trace's failed movies have been taken into account.
    told = 0
    try:
        last_progress = time.monotonic()
        # The current start's error texts that the failure a new player recovered from
        # accounts for (None: no such failure), and whether the trace has told its end.
        recovered_from = None
        decided = False
        while len(outcomes) < min(PAGES_PER_SESSION, starts_left) and not STOP.is_set():
            time.sleep(0.05)
            current = len(outcomes)
            events = reports.peek(slot)
            current_errors = [(at, text) for at, kind, start, text in events if kind == "error" and start == current]
            texts = [text for _, text in current_errors]
            if classify(texts) and trace and not decided:
                outcome = recoveries(trace)[told:]
                if outcome:
                    told += 1
                    decided = True
                    if outcome[0]:
                        recovered_from = len(texts)
                        errors += [f"start {current}, recovered: {text}" for text in texts]
                        last_progress = time.monotonic()
            later = current_errors[recovered_from or 0:]
            failure = classify([text for _, text in later])
            if any(kind == "shown" and start == current for _, kind, start, _ in events) and not failure:
                # A failure reported just before the next page started still counts for this one.
                outcomes.append("shown" if recovered_from is None else "recovered")
                recovered_from = None
                decided = False
                last_progress = time.monotonic()
                continue
            # A failure settles (a panic ends in a trap); in the viewer, the trace may yet tell
            # that a new player took the movie over.
            wait = RECOVERY_WAIT if trace and not decided else SETTLE
            if failure and time.monotonic() - min(at for at, _ in later) > wait:
                outcomes.append(failure)
                errors += [text for _, text in later]
                break
            try:
                session.check_alive()
            except RuntimeError as ended:
                outcomes.append("never shown")
                errors += texts + [str(ended)]
                break
            if time.monotonic() - last_progress > timeout:
                outcomes.append("never shown")
                errors += texts + [f"start {current}: nothing shown within {timeout:.0f} s"]
                break
        # Errors other than the player's (a page's warning) do not fail a start, but are told.
        errors += [text for _, kind, start, text in reports.peek(slot) if kind == "error" and start < len(outcomes)
                   and text not in errors and f"start {start}, recovered: {text}" not in errors]
    finally:
        session.end()
    return outcomes, errors


def spin_cores(count):
    """`count` processes that keep a core busy each, until ended."""
    return [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(count)]


def measure(viewer, starts, displays, load, env_extra, timeout, sides=SIDES, buffered=False, progress=False,
            dwell=0.0):
    """{side: {"outcomes": {outcome: count}, "errors": [texts]}}"""
    build = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(viewer))))
    programs = {"viewer": viewer, "bare": bare_path(build)}
    reports = Reports()
    root = tempfile.mkdtemp(prefix="quire-stress-bench-")
    results = {side: {"outcomes": {outcome: 0 for outcome in OUTCOMES}, "errors": []} for side in sides}
    lock = threading.Lock()
    left = {side: starts for side in sides}
    screens = [Display() for _ in range(displays)]
    spinners = spin_cores(load)

    def work(slot, screen):
        env = dict(os.environ, DISPLAY=screen.name, **env_extra)
        for name in ("QUIRE_VIEWER_TRACE", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        if not graphics_device():
            env.setdefault("WEBKIT_DISABLE_COMPOSITING_MODE", "1")
        session_number = slot
        while not STOP.is_set():
            with lock:
                # The sides take turns, so that both meet the same load.
                side = max(sides, key=lambda name: left[name])
                if left[side] <= 0:
                    return
                count = min(PAGES_PER_SESSION, left[side])
                left[side] -= count
            case, movie = kinds()[session_number % len(kinds())]
            session_number += displays
            folder = os.path.join(root, str(slot), side, f"{case}-{movie}")
            arguments = make_book(folder, f"{reports.url}/{slot}", case, movie, side, viewer,
                                  BUFFERED_COMPILE if buffered else "", dwell)
            # The viewer's trace tells the movies a new player took over.
            trace = os.path.join(folder, "trace.jsonl") if side == "viewer" else None
            argv = [programs[side], *(["--trace", trace] if trace else []), *arguments]
            outcomes, errors = run_session(argv, env, reports, slot, count, timeout, trace)
            with lock:
                for outcome in outcomes:
                    results[side]["outcomes"][outcome] += 1
                results[side]["errors"] += [f"{case} {movie}: {text}" for text in errors]
                # The starts a failed session did not reach go to a later one.
                left[side] += count - len(outcomes)
                done = {name: sum(results[name]["outcomes"].values()) for name in sides}
                failed = {name: failures(results[name]["outcomes"]) for name in sides}
            if progress:
                print(f"movie stress: {side} {case} {movie}: {' '.join(outcomes)}; so far "
                      + ", ".join(f"{name} {failed[name]} of {done[name]} failed" for name in sides),
                      file=sys.stderr, flush=True)

    workers = [threading.Thread(target=work, args=(slot, screen)) for slot, screen in enumerate(screens)]
    try:
        for worker in workers:
            worker.start()
        for worker in workers:
            worker.join()
    finally:
        # On Ctrl-C or SIGTERM the workers end their sessions first.
        STOP.set()
        for worker in workers:
            if worker.ident is not None:
                worker.join()
        for spinner in spinners:
            spinner.terminate()
            spinner.wait()
        for screen in screens:
            screen.close()
        reports.close()
        subprocess.run(["rm", "-rf", root], check=False)
    return results


def failures(outcomes):
    return sum(count for outcome, count in outcomes.items() if outcome != "shown")


def rows(results):
    """Rows of run_bench's table: the viewer's failures, against the bare window's."""
    ours = results["viewer"]["outcomes"]
    theirs = results.get("bare", {}).get("outcomes")

    def told(outcomes):
        return (f"{failures(outcomes)} of {sum(outcomes.values())} ("
                + ", ".join(f"{outcome} {outcomes[outcome]}" for outcome in OUTCOMES[1:]) + ")")

    # A start that a new player recovered is a failure too, in a column of its own.
    return [("movie: starts under load that failed (vs its player in bare WebKit)", told(ours),
             told(theirs) if theirs else "-", None, f"= {STRESS_TARGET}", failures(ours) == STRESS_TARGET),
            ("movie: of those, recovered by a new player (the bare window has none)", str(ours["recovered"]),
             "-", None, f"= {STRESS_TARGET}", ours["recovered"] == STRESS_TARGET)]


def notes(results, starts, displays, load, env_extra, buffered=False, dwell=0.0):
    lines = [f"movie stress: {starts} starts a side over {len(kinds())} kinds of session (page, popup, scripted; "
             f"ActionScript 2 and 3; FWS, CWS, ZWS), {PAGES_PER_SESSION} pages a session, {displays} displays at "
             f"once, {load} spinning processes"
             + (f", environment {' '.join(f'{k}={v}' for k, v in env_extra.items())}" if env_extra else "")
             + (", WebAssembly compiled from the whole file" if buffered else "")
             + (f", each page kept {dwell:g} s after its movie showed" if dwell else "")]
    for side, result in results.items():
        for text in result["errors"][:20]:
            lines.append(f"  {side}: {text[:300]}")
    return lines


def stop_on_sigterm():
    """SIGTERM ends the run as Ctrl-C does: the main thread leaves its wait,
    and the run's sessions, displays and spinning processes end."""
    def interrupt(signum, frame):
        raise KeyboardInterrupt
    signal.signal(signal.SIGTERM, interrupt)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"),
                        help="the CMake build folder (default: build/release)")
    parser.add_argument("--starts", type=int, default=2000, help="movie starts on each side")
    parser.add_argument("--displays", type=int, default=6, help="displays running sessions at once")
    parser.add_argument("--load", type=int, default=os.cpu_count(), help="processes that each keep a core busy")
    parser.add_argument("--env", action="append", default=[], metavar="NAME=VALUE",
                        help="a variable for both programs' environment (repeatable)")
    parser.add_argument("--side", choices=SIDES, action="append", help="measure only this side (repeatable)")
    parser.add_argument("--compile", choices=("streaming", "buffered"), default="streaming",
                        help="how the pages have the player compile its WebAssembly (default: as it chooses)")
    parser.add_argument("--dwell", type=float, default=0.0,
                        help="seconds each page stays after its movie showed, so that a player that fails "
                             "while it plays is seen too (default: none)")
    parser.add_argument("--timeout", type=float, default=START_TIMEOUT, help="seconds a start may take")
    parser.add_argument("--json", help="also write the counts and errors to this file")
    args = parser.parse_args()
    viewer = viewer_path(args.build)
    for program in (viewer, bare_path(args.build)):
        if not os.access(program, os.X_OK):
            fail(f"{program} is missing: build the release preset first")
    env_extra = dict(item.split("=", 1) for item in args.env)
    stop_on_sigterm()
    become_subreaper()
    start_load = load_average()
    started = time.monotonic()
    try:
        results = measure(viewer, args.starts, args.displays, args.load, env_extra, args.timeout,
                          tuple(args.side) if args.side else SIDES, args.compile == "buffered", progress=True,
                          dwell=args.dwell)
    except KeyboardInterrupt:
        print("movie stress: interrupted; its sessions have ended", file=sys.stderr)
        return 130
    print_table(rows(results))
    print()
    for line in notes(results, args.starts, args.displays, args.load, env_extra, args.compile == "buffered", args.dwell):
        print(line)
    print(f"bench time: {time.monotonic() - started:.0f} s   cores (nproc): {os.cpu_count()}   "
          f"load average at start: {start_load}, at end: {load_average()}")
    if args.json:
        with open(args.json, "w", encoding="utf-8") as out:
            json.dump(results, out, indent=1)
    return 0 if failures(results["viewer"]["outcomes"]) == STRESS_TARGET else 1


if __name__ == "__main__":
    sys.exit(main())
