#!/usr/bin/env python3
"""Movie conformance: the Flash player's own regression movies, each with
the trace Adobe's Flash Player wrote (the `output.txt` beside each
`test.swf` in Ruffle's `tests/tests/swfs/`), played in a book page of the
viewer and in a page of bare_webkit that runs the same player files, as the
viewer configures it. It prints, for each folder of movies, how many traces
are equal to Flash's on each side, and each movie where the viewer differs
from the bare window.

A movie is taken when its folder holds `test.swf` and `output.txt` and its
`test.toml` asks nothing a web page cannot give (player options, fetch
logs, the network, a font of the harness's, a known failure of the
player's). Each side runs one program on a tour of pages: each page embeds
one movie at its own size, reads the player's log of the movie's traces
(the player logs them at level info), reports the trace to a loopback
server once it is as long as the expected one, or the movie's frames have
had their time, and goes on to the next page. A program that stops
answering is ended and started again on the next page; its movie counts as
silent.

Not run by CI (it needs the movies, which are not ours to commit):

    git -C MIRROR archive HEAD tests/tests/swfs/avm1 tests/tests/swfs/avm2 | tar -x -C /tmp/ruffle
    python3 bench/movie_conformance.py --build build/debug /tmp/ruffle/tests/tests/swfs/avm1 \
        /tmp/ruffle/tests/tests/swfs/avm2

`--filter REGEX` keeps the movies whose folder name matches, `--limit N`
the first N of each folder, `--side viewer|bare` runs one side alone,
`--encoding NAME` gives the viewer another code page than the books'
CP949, `--keep FILE` writes the traces, `--repeat N` plays each movie N
times (for movies whose timers race their loads).
"""

import argparse
import http.server
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib

from bench_support import Display, bare_path, viewer_path
from movie_bench import graphics_device

# What a test.toml may ask that a page cannot give.
UNRUNNABLE = re.compile(r"^\s*(\[player_options\]|known_failure\s*=\s*true|log_fetch\s*=\s*true|"
                        r"use_network\s*=\s*true|with_default_font\s*=\s*true|\[fonts)", re.M)
# Sources and authoring files, which the player never reads.
LEFT_OUT = (".fla", ".as", ".xfl", ".toml", ".txt.orig")
# Seconds a page gives its player before the first frame, beyond the
# movie's frames once it is read, and the most any movie gets.
START_SECONDS = 4.0
FRAME_MARGIN_SECONDS = 0.5
MOST_SECONDS = 30.0
# A program that reports nothing for this long past a page's own time is
# taken as stopped.
STALL_SECONDS = 15.0

# The page's own script: the player's log, read as it writes it, gives the
# movie's traces; the report goes to the loopback server, then the next page.
PAGE_SCRIPT = """
window.RufflePlayer = {config: %(config)s};
(function () {
  var expected = %(expected)s;
  var lines = [];
  var done = false;
  function finish() {
    if (done) return;
    done = true;
    var body = JSON.stringify({index: %(index)d, trace: lines.join('\\n')});
    fetch('%(server)s/report', {method: 'POST', body: body}).catch(function () {}).then(function () {
      location.href = '%(next)s';
    });
  }
  function traced(args) {
    var first = String(args[0]);
    var found = /^%%c\\s*INFO\\s*%%c\\s*\\S*log_adapter\\S*\\s*%%c\\s?([\\s\\S]*)$/.exec(first);
    return found ? found[1] : null;
  }
  ['log', 'info', 'debug'].forEach(function (level) {
    var original = console[level];
    console[level] = function () {
      var line = traced(arguments);
      if (line !== null) {
        lines.push(line);
        if (lines.join('\\n').length >= expected.length) window.setTimeout(finish, 250);
      }
      return original.apply(console, arguments);
    };
  });
  // The movie's frames have had their time once the player has read it.
  document.addEventListener('loadedmetadata', function () {
    window.setTimeout(finish, %(frames_milliseconds)d);
  }, true);
  window.setTimeout(finish, %(milliseconds)d);
})();
"""

PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>%(title)s</title>
<script>%(script)s</script>
%(player)s</head>
<body style="margin:0"><embed src="test.swf" width="%(width)d" height="%(height)d"></body></html>
"""


def normalised(text):
    return text.replace("\r\n", "\n").rstrip("\n")


def header_of(movie):
    """(width, height, frames per second) of a movie, or None where it
    cannot be read (LZMA is not worth reading for a size)."""
    try:
        if movie[:3] == b"CWS":
            body = zlib.decompressobj().decompress(movie[8:], 64)
        elif movie[:3] == b"FWS":
            body = movie[8:72]
        else:
            return None
        bits = body[0] >> 3
        if bits == 0:
            return None
        total = 5 + 4 * bits
        value = int.from_bytes(body[:(total + 7) // 8], "big")
        value >>= (8 * ((total + 7) // 8) - total)
        fields = []
        for _ in range(4):
            fields.insert(0, value & ((1 << bits) - 1))
            value >>= bits
        signed = [f - (1 << bits) if f >> (bits - 1) else f for f in fields]
        x_min, x_max, y_min, y_max = signed
        rate_at = (total + 7) // 8
        rate = struct.unpack("<H", body[rate_at:rate_at + 2])[0] / 256
        return (max(1, (x_max - x_min) // 20), max(1, (y_max - y_min) // 20), rate or 12)
    except (IndexError, ValueError, zlib.error, struct.error):
        return None


def movies_of(folder, name_filter, limit):
    """[(suite, name, its folder, expected trace, frames)] of the movies a
    page can run alone."""
    found = []
    suite = os.path.basename(os.path.normpath(folder))
    for name in sorted(os.listdir(folder)):
        test = os.path.join(folder, name)
        if name_filter and not re.search(name_filter, name):
            continue
        if not (os.path.isfile(os.path.join(test, "test.swf")) and os.path.isfile(os.path.join(test, "output.txt"))):
            continue
        toml = ""
        if os.path.isfile(os.path.join(test, "test.toml")):
            with open(os.path.join(test, "test.toml"), encoding="utf-8", errors="replace") as f:
                toml = f.read()
        if UNRUNNABLE.search(toml):
            continue
        frames = re.search(r"^\s*num_(?:frames|ticks)\s*=\s*(\d+)", toml, re.M)
        with open(os.path.join(test, "output.txt"), encoding="utf-8", errors="replace") as f:
            expected = normalised(f.read())
        found.append((suite, name, test, expected, int(frames.group(1)) if frames else 1))
        if limit and len([m for m in found if m[0] == suite]) >= limit:
            break
    return found


def player_config(viewer, bare):
    player = os.path.join(os.path.dirname(os.path.abspath(viewer)), "resources", "ruffle") + "/"
    config = {"logLevel": "info"}
    if bare:
        config.update({"autoplay": "on", "unmuteOverlay": "hidden", "splashScreen": False, "allowScriptAccess": True,
                       "openUrlMode": "allow", "publicPath": "quire-book://" + urllib.parse.quote(player)})
        if not graphics_device():
            config["preferredRenderer"] = "canvas"
    return config


def write_tour(root, movies, viewer, bare, server):
    """The tour's folder: page i in t/i/ beside its movie's files; start.htm
    goes to the first page."""
    config = player_config(viewer, bare)
    player = f'<script src="{config["publicPath"]}ruffle.js"></script>' if bare else ""
    for index, (suite, name, test, expected, frames) in enumerate(movies):
        folder = os.path.join(root, "t", str(index))
        shutil.copytree(test, folder, ignore=lambda _, names: [n for n in names if n.endswith(LEFT_OUT)])
        with open(os.path.join(test, "test.swf"), "rb") as f:
            width, height, rate = header_of(f.read()) or (550, 400, 24)
        frames_seconds = min(MOST_SECONDS, FRAME_MARGIN_SECONDS + 1.5 * (frames + 1) / rate)
        seconds = min(MOST_SECONDS, START_SECONDS + frames_seconds)
        script = PAGE_SCRIPT % {"config": json.dumps(config), "expected": json.dumps(expected), "index": index,
                                "server": server, "next": f"../{index + 1}/page.htm" if index + 1 < len(movies)
                                else "../../done.htm", "milliseconds": int(seconds * 1000),
                                "frames_milliseconds": int(frames_seconds * 1000)}
        with open(os.path.join(folder, "page.htm"), "w", encoding="utf-8") as f:
            f.write(PAGE % {"title": f"{suite}/{name}", "script": script, "player": player,
                            "width": min(width, 1200), "height": min(height, 780)})
    with open(os.path.join(root, "done.htm"), "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE html><title>done</title>")


def start_page(root, index):
    with open(os.path.join(root, "intro.htm"), "w", encoding="utf-8") as f:
        f.write(f"<!DOCTYPE html><title>tour</title><script>location.href = 't/{index}/page.htm';</script>")
    return os.path.join(root, "intro.htm")


class Reports:
    """The loopback server the pages report to: {index: trace}."""

    def __init__(self):
        self.traces = {}
        self.lock = threading.Condition()
        reports = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                body = json.loads(self.rfile.read(int(self.headers["Content-Length"])).decode("utf-8"))
                with reports.lock:
                    reports.traces[int(body["index"])] = body["trace"]
                    reports.lock.notify_all()
                self.send_response(204)
                self.send_header("Access-Control-Allow-Origin", "*")
                self.end_headers()

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.address = f"http://127.0.0.1:{self.server.server_address[1]}"

    def wait_for(self, index, seconds):
        deadline = time.monotonic() + seconds
        with self.lock:
            while index not in self.traces:
                left = deadline - time.monotonic()
                if left <= 0:
                    return False
                self.lock.wait(left)
        return True

    def take(self):
        with self.lock:
            traces, self.traces = self.traces, {}
        return traces

    def close(self):
        self.server.shutdown()


def run_side(program, root, count, env, reports, bare, encoding):
    """{index: trace or None} of one side's tour."""
    results = {}
    index = 0
    while index < count:
        page = start_page(root, index)
        argv = [program, page] if bare else [program, "--encoding", encoding, root]
        process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True)

        def end(process=process):
            try:
                os.killpg(process.pid, 9)
            except ProcessLookupError:
                pass
            process.wait()
        STARTED.add(end)
        try:
            while index < count and reports.wait_for(index, MOST_SECONDS + STALL_SECONDS):
                results.update(reports.take())
                index += 1
                if index % 50 == 0:
                    print(f"{os.path.basename(program)}: {index}/{count}", file=sys.stderr, flush=True)
        finally:
            STARTED.discard(end)
            end()
        results.update(reports.take())
        if index < count and index not in results:
            # The page never reported: its movie is silent, the tour goes on.
            results[index] = None
            index += 1
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", required=True, help="the build folder (its viewer and bare_webkit)")
    parser.add_argument("--filter", help="only the movies whose folder name matches this expression")
    parser.add_argument("--limit", type=int, help="only the first N movies of each folder")
    parser.add_argument("--side", choices=("viewer", "bare"), help="run one side only")
    parser.add_argument("--encoding", default="CP949",
                        help="the book's code page the viewer is given (default CP949, the books' own)")
    parser.add_argument("--keep", help="also write each side's traces to this JSON file")
    parser.add_argument("--repeat", type=int, default=1,
                        help="play each movie this many times (a movie's pace under load is not the same each time)")
    parser.add_argument("folders", nargs="+", help="folders of movie folders (Ruffle's tests/tests/swfs/avm1, ...)")
    args = parser.parse_args()
    viewer, bare = viewer_path(args.build), bare_path(args.build)
    for program in (viewer, bare):
        if not os.access(program, os.X_OK):
            sys.exit(f"movie_conformance: {program} is not built")
    movies = [m for folder in args.folders for m in movies_of(folder, args.filter, args.limit)] * args.repeat
    if not movies:
        sys.exit("movie_conformance: no movie to run")
    sides = [args.side] if args.side else ["viewer", "bare"]
    work = tempfile.mkdtemp(prefix="movie-conformance-")
    results = {}
    # Both sides at once, each on a display of its own, so that both meet
    # the same load of the machine.
    threads = [threading.Thread(target=run_tour, args=(side, movies, viewer, bare, work, results, args.encoding),
                                daemon=True) for side in sides]
    try:
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
    finally:
        # An interrupted check ends what its tours started.
        for ended in list(STARTED):
            ended()
        shutil.rmtree(work, ignore_errors=True)
    if set(results) != set(sides):
        sys.exit("movie_conformance: a side did not finish its tour")
    if args.keep:
        with open(args.keep, "w", encoding="utf-8") as f:
            json.dump({side: {f"{m[0]}/{m[1]}": results[side].get(i) for i, m in enumerate(movies)}
                       for side in sides}, f, ensure_ascii=False, indent=1)
    print_results(movies, sides, results)


# How to end each display and program the tours have running.
STARTED = set()


def run_tour(side, movies, viewer, bare, work, results, encoding):
    display = Display()
    STARTED.add(display.close)
    reports = Reports()
    home = os.path.join(work, side + "-home")
    os.makedirs(home)
    env = dict(os.environ, DISPLAY=display.name, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CACHE_HOME=os.path.join(home, "cache"), XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_STATE_HOME=os.path.join(home, "state"))
    try:
        root = os.path.join(work, side)
        write_tour(root, movies, viewer, side == "bare", reports.address)
        results[side] = run_side(bare if side == "bare" else viewer, root, len(movies), env, reports,
                                 side == "bare", encoding)
    finally:
        reports.close()
        STARTED.discard(display.close)
        display.close()


def print_results(movies, sides, results):
    suites = sorted(set(m[0] for m in movies))
    equal = {side: {index: results[side].get(index) is not None and normalised(results[side][index]) == m[3]
                    for index, m in enumerate(movies)} for side in sides}
    for suite in suites:
        indexes = [i for i, m in enumerate(movies) if m[0] == suite]
        counts = ", ".join(f"{side} {sum(equal[side][i] for i in indexes)}/{len(indexes)}" for side in sides)
        print(f"{suite}: equal to Flash's trace: {counts}")
    names = sorted(set(f"{m[0]}/{m[1]}" for m in movies))
    if len(names) < len(movies):
        # Played more than once: how often each movie came out equal.
        for name in names:
            indexes = [i for i, m in enumerate(movies) if f"{m[0]}/{m[1]}" == name]
            counts = ", ".join(f"{side} {sum(equal[side][i] for i in indexes)}/{len(indexes)}" for side in sides)
            print(f"  {name}: {counts}")
    if len(sides) < 2:
        return
    for label, worse in (("viewer differs where the bare window is equal", True),
                         ("bare window differs where the viewer is equal", False)):
        indexes = [i for i in range(len(movies)) if equal["bare"][i] == worse and equal["viewer"][i] != worse]
        print(f"{label}: {len(indexes)}")
        for index in indexes:
            suite, name, _, expected, _ = movies[index]
            got = results["viewer" if worse else "bare"].get(index)
            print(f"  {suite}/{name}: {'no report' if got is None else first_difference(got, expected)}")


def first_difference(got, expected):
    got_lines, expected_lines = normalised(got).split("\n"), expected.split("\n")
    for number, (a, b) in enumerate(zip(got_lines, expected_lines), 1):
        if a != b:
            return f"line {number}: {a!r} where Flash traced {b!r}"
    return f"{len(got_lines)} lines where Flash traced {len(expected_lines)}"


if __name__ == "__main__":
    main()
