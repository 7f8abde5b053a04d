#!/usr/bin/env python3
"""File explorer benchmark: time from a folder request to the filled list.

For folders of 1,000, 10,000 and 100,000 files, a one-page book asks for the
folder as soon as its page has loaded; the viewer runs on a private Xvfb with
openbox. The time runs from the trace's `request` event to its `explorer`
event, which the viewer writes once the opened explorer lists the folder.
The trace carries no clock, so the file is watched from here; the figure
includes that watch's resolution (about a millisecond).

Every figure is the median of several runs, after one warm-up run per size.
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)

from bench_support import Display, fail, viewer_path  # noqa: E402

SIZES = (1_000, 10_000, 100_000)
PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>explorer bench</title>
<script>window.onload = function () { location.href = "#app:link@many"; };</script>
</head><body></body></html>
"""


def make_book(root, count):
    book = os.path.join(root, f"book-{count}")
    folder = os.path.join(book, "many")
    os.makedirs(folder)
    with open(os.path.join(book, "intro.htm"), "w", encoding="utf-8") as page:
        page.write(PAGE)
    for number in range(count):
        open(os.path.join(folder, f"file{number:06d}.txt"), "wb").close()
    return book, folder


def watch_trace(path, proc, timeout):
    """(request time, explorer time, explorer event), clocked as the lines appear."""
    seen = {}
    explorer = None
    offset = 0
    pending = ""
    deadline = time.monotonic() + timeout
    while "explorer" not in seen:
        if time.monotonic() > deadline:
            raise RuntimeError(f"no explorer event within {timeout} s")
        if proc.poll() is not None:
            raise RuntimeError(f"the viewer ended with code {proc.returncode}")
        try:
            with open(path, "rb") as trace:
                trace.seek(offset)
                chunk = trace.read()
        except FileNotFoundError:
            chunk = b""
        now = time.monotonic()
        if chunk:
            offset += len(chunk)
            pending += chunk.decode("utf-8")
            *lines, pending = pending.split("\n")
            for line in lines:
                event = json.loads(line)
                if event["event"] == "request" and event["command"] == "open-folder":
                    seen.setdefault("request", now)
                elif event["event"] == "explorer":
                    seen["explorer"] = now
                    explorer = event
        else:
            time.sleep(0.0005)
    if "request" not in seen:
        raise RuntimeError("the explorer opened without a folder request")
    return seen["request"], seen["explorer"], explorer


def run_once(viewer, book, display, workdir, timeout):
    trace = os.path.join(workdir, "trace.jsonl")
    if os.path.exists(trace):
        os.unlink(trace)
    env = dict(os.environ, DISPLAY=display.name)
    env.pop("WAYLAND_DISPLAY", None)
    proc = subprocess.Popen([viewer, "--trace", trace, book], env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        requested, listed, event = watch_trace(trace, proc, timeout)
    finally:
        # The viewer's session holds WebKit's helpers too.
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()
    return listed - requested, event


def listing_times(viewer, display, root, count, runs, timeout):
    """Makes a book with a folder of `count` files in `root`; returns the
    seconds from request to filled list of `runs` runs after one warm-up run
    (it fills the file cache), and the folder."""
    book, folder = make_book(root, count)
    times = []
    for run in range(runs + 1):
        seconds, event = run_once(viewer, book, display, root, timeout)
        if event["items"] != count or event["list_folder"] != folder:
            fail(f"the explorer listed {event['items']} items of {event['list_folder']}")
        if run > 0:
            times.append(seconds)
    return times, folder


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"),
                        help="the CMake build folder (default: build/release)")
    parser.add_argument("--runs", type=int, default=5, help="measured runs per folder size")
    parser.add_argument("--timeout", type=float, default=60, help="seconds before a run counts as hung")
    args = parser.parse_args()

    viewer = viewer_path(args.build)
    if not os.access(viewer, os.X_OK):
        fail(f"{viewer} is missing: build it first")

    root = tempfile.mkdtemp(prefix="quire-explorer-bench-")
    display = Display()
    try:
        print(f"{'files':>8}  {'request to filled list':>22}  {'min':>8}  {'max':>8}")
        for count in SIZES:
            times, _ = listing_times(viewer, display, root, count, args.runs, args.timeout)
            print(f"{count:>8,}  {statistics.median(times):>20.3f} s  {min(times):>6.3f} s  {max(times):>6.3f} s")
    finally:
        display.close()
        shutil.rmtree(root, ignore_errors=True)
    print(f"median of {args.runs} runs per size after one warm-up run; cores: {os.cpu_count()}; "
          f"load average: {', '.join(f'{v:.1f}' for v in os.getloadavg())}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
