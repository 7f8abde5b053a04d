#!/usr/bin/env python3
"""Library figure: the viewer started with `--library` on a shelf of 200
books, each with its picture, from spawn until the library is shown and
filled (its trace's `library` event, written once the window runs), against
the same viewer on an empty shelf. The target is on the full shelf's own
time, start-up included.

Every figure is the median of several runs after one warm-up run of each,
alternating. Run alone: python3 bench/library_bench.py --build DIR.
"""

import json
import os
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
BOOKS = 200
TIME_TARGET = 0.3


def picture(width=128, height=72, rgb=(90, 140, 200)):
    """A PNG of one colour, the size the library keeps."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def book_id(folder):
    """The name of a book's data folder, as the viewer derives it."""
    value = 0xcbf29ce484222325
    for byte in os.path.realpath(folder).rstrip("/").encode():
        value = ((value ^ byte) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return f"{value:016x}"


def make_reader(root, count):
    """A reader's state and data folders with `count` books on the shelf."""
    state, data = os.path.join(root, f"state-{count}"), os.path.join(root, f"data-{count}")
    os.makedirs(os.path.join(state, "quire-viewer"))
    shelf, png = [], picture()
    for number in range(count):
        folder = os.path.join(root, "books", f"book{number:03d}")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "intro.htm"), "w", encoding="utf-8") as page:
            page.write(f"<title>Book {number}</title>")
        kept = os.path.join(data, "quire-viewer", "books", book_id(folder))
        os.makedirs(kept)
        with open(os.path.join(kept, "library-picture.png"), "wb") as out:
            out.write(png)
        shelf.append({"folder": folder, "title": f"Book {number:03d}", "last_read": 1_700_000_000 - number})
    with open(os.path.join(state, "quire-viewer", "library.json"), "w", encoding="utf-8") as out:
        json.dump({"books": shelf}, out)
    return state, data


def run_once(viewer, display_name, state, data, workdir, timeout):
    """Seconds from spawn to the library event, and that event."""
    trace = os.path.join(workdir, "trace.jsonl")
    if os.path.exists(trace):
        os.unlink(trace)
    env = dict(os.environ, DISPLAY=display_name, XDG_STATE_HOME=state, XDG_DATA_HOME=data, NO_AT_BRIDGE="1",
               GSETTINGS_BACKEND="memory")
    env.pop("WAYLAND_DISPLAY", None)
    started = time.monotonic()
    proc = subprocess.Popen([viewer, "--trace", trace, "--library"], env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        deadline = started + timeout
        while True:
            try:
                with open(trace, encoding="utf-8") as f:
                    lines = f.read().split("\n")[:-1]
            except FileNotFoundError:
                lines = []
            for line in lines:
                event = json.loads(line)
                if event["event"] == "library":
                    return time.monotonic() - started, event
            if proc.poll() is not None:
                raise RuntimeError(f"the viewer ended with code {proc.returncode} before the library")
            if time.monotonic() > deadline:
                raise RuntimeError(f"no library within {timeout} s")
            time.sleep(0.0005)
    finally:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()


def measure(viewer, display_name, runs, timeout):
    root = tempfile.mkdtemp(prefix="quire-library-bench-")
    try:
        readers = {"full": make_reader(root, BOOKS), "empty": make_reader(root, 0)}
        times = {"full": [], "empty": []}
        for run in range(runs + 1):
            for name, (state, data) in readers.items():
                seconds, event = run_once(viewer, display_name, state, data, root, timeout)
                if name == "full" and (len(event["books"]) != BOOKS or not all(b["picture"] for b in event["books"])):
                    raise RuntimeError(f"the library listed {len(event['books'])} books, not {BOOKS} with pictures")
                if run > 0:
                    times[name].append(seconds)
        return times
    finally:
        shutil.rmtree(root, ignore_errors=True)


def rows(times):
    full, empty = statistics.median(times["full"]), statistics.median(times["empty"])
    return [(f"library: {BOOKS} books with pictures, spawn to shown (vs empty)", f"{full:.3f} s", f"{empty:.3f} s",
             full / empty, f"<= {TIME_TARGET} s", full <= TIME_TARGET)]


def notes(times, runs):
    return [f"library: median of {runs} runs each, alternating, after one warm-up round; "
            f"{BOOKS} books: {min(times['full']):.3f}..{max(times['full']):.3f} s"]


def main():
    sys.path.insert(0, HERE)
    from bench_support import run_alone
    return run_alone(__doc__.splitlines()[0], 7,
                     lambda viewer, display, runs, timeout, tree_watch: measure(viewer, display, runs, timeout),
                     lambda times, runs: (rows(times), notes(times, runs)))


if __name__ == "__main__":
    sys.exit(main())
