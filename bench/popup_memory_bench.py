#!/usr/bin/env python3
"""Popup memory figures: the proportional set size of the viewer's process
tree (WebKit's web and network processes are its children) with one and
with ten book popups open, against the same viewer with its main window alone.

The start page reports to a loopback server once it has loaded, then opens
its popups, each a one-line book page of 300 x 200 at a place of its own
that reports once loaded. Once every page has reported and the viewer has
rested a while, the Pss of each process of the tree is read from
/proc/PID/smaps_rollup and summed: unlike the resident size, it counts the
pages that the processes share once. Pss divides a page among all the
processes on the machine that map it, so WebKit programs running beside the
bench lower it by tens of MiB; the notes give how many ran at each reading,
and the tree's Private_Dirty, the memory it wrote itself, which they leave
as it is.

Run alone: python3 bench/popup_memory_bench.py --build DIR.
"""

import json
import os
import shutil
import statistics
import sys
import tempfile
import time

import media_bench
import popup_bench
from bench_support import mib, run_alone
from viewer_session import ViewerSession, build_of, check_build

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from test_popups import popup_link  # noqa: E402  (the tests' folder is on the path)
from viewer_harness import page, write_tree  # noqa: E402

COUNTS = {"main alone": 0, "one popup": 1, "ten popups": 10}
ONE_POPUP_EXTRA_TARGET = 30 * 1048576
TEN_POPUPS_TARGET = 1.5
REST_SECONDS = 2.0
POPUP_SIZE = (300, 200)

START_SCRIPT = """
window.addEventListener('load', function () {
  fetch('%(server)s/main', {mode: 'no-cors', cache: 'no-store'}).finally(function () {
    %(links)s.forEach(function (link) { location.href = link; });
  });
});
"""

POPUP_SCRIPT = """
window.addEventListener('load', function () {
  fetch('%(server)s/shown/%(index)d', {mode: 'no-cors', cache: 'no-store'});
});
"""


def place(index):
    """Popups in rows of four across the screen."""
    return 20 + (index % 4) * 310, 40 + (index // 4) * 250, *POPUP_SIZE


def make_book(folder, server, count):
    links = [popup_link(*place(i), f"Popup {i + 1}", f"line{i}.htm") for i in range(count)]
    script = START_SCRIPT % {"links": json.dumps(links), "server": server}
    files = {"intro.htm": page("popups", f"<p>This page opens {count} popups.</p>", script)}
    for i in range(count):
        files[f"line{i}.htm"] = page(f"line {i + 1}", f"<p>Popup {i + 1}: one line of a book page.</p>",
                                     POPUP_SCRIPT % {"server": server, "index": i})
    return write_tree(folder, files)


def rollup_bytes(pid):
    """(Pss, Private_Dirty) of the process in bytes, or None once it has gone."""
    sizes = {}
    try:
        with open(f"/proc/{pid}/smaps_rollup", encoding="ascii") as rollup:
            for line in rollup:
                name, _, value = line.partition(":")
                if name in ("Pss", "Private_Dirty"):
                    sizes[name] = int(value.split()[0]) * 1024
    except (OSError, ValueError):
        return None
    if len(sizes) != 2:
        return None
    return sizes["Pss"], sizes["Private_Dirty"]


def other_webkit_processes(tree):
    """WebKit's web and network processes outside the tree: those of other
    programs on the machine, which share the library pages with ours."""
    count = 0
    for name in os.listdir("/proc"):
        if name.isdigit() and int(name) not in tree:
            try:
                count += os.path.basename(os.readlink(f"/proc/{name}/exe")).startswith("WebKit")
            except OSError:
                pass
    return count


def run_once(viewer, book, env, reports, count, timeout, tree_watch):
    """(tree Pss bytes, tree Private_Dirty bytes, processes in the tree,
    other WebKit processes on the machine) once `count` popups have shown."""
    awaited = ["main"] + [f"shown/{i}" for i in range(count)]
    session = ViewerSession([viewer, book], env, tree_watch)
    try:
        deadline = time.monotonic() + timeout
        while any(reports.get(name) is None for name in awaited):
            session.watch.poll()
            session.check_alive()
            if time.monotonic() > deadline:
                missing = [name for name in awaited if reports.get(name) is None]
                raise RuntimeError(f"{session.name} gave no report of {missing} within {timeout} s")
            time.sleep(0.05)
        rest_end = time.monotonic() + REST_SECONDS
        while time.monotonic() < rest_end:
            session.watch.poll()
            time.sleep(0.05)
        session.watch.poll()
        session.check_alive()
        sizes = [size for size in map(rollup_bytes, session.watch.tree) if size is not None]
        others = other_webkit_processes(session.watch.tree)
    finally:
        session.end()
    return sum(pss for pss, _ in sizes), sum(dirty for _, dirty in sizes), len(sizes), others


def measure(viewer, display, runs, timeout, tree_watch):
    """{"main alone"|"one popup"|"ten popups": [run_once's tuple]}"""
    results = {name: [] for name in COUNTS}
    root = tempfile.mkdtemp(prefix="quire-popup-memory-bench-")
    reports = popup_bench.Reports()
    try:
        env = media_bench.quiet_env(root, display)
        books = {name: make_book(os.path.join(root, name.replace(" ", "-")), reports.url, count)
                 for name, count in COUNTS.items()}
        build = build_of(viewer)
        for round_number in range(runs + 1):
            # Each of the three goes first in turn.
            order = list(COUNTS)[round_number % 3:] + list(COUNTS)[:round_number % 3]
            for name in order:
                reports.clear()
                result = run_once(viewer, books[name], env, reports, COUNTS[name], timeout, tree_watch)
                if round_number > 0:  # the first round warms the file cache
                    results[name].append(result)
                check_build(viewer, build)
    finally:
        reports.close()
        shutil.rmtree(root, ignore_errors=True)
    return results


def medians(results, index):
    return {name: statistics.median(run[index] for run in runs) for name, runs in results.items()}


def rows(results):
    """Rows of run_bench's table."""
    pss = medians(results, 0)
    alone, one, ten = pss["main alone"], pss["one popup"], pss["ten popups"]

    def with_extra(size):
        return f"{mib(size)} ({(size - alone) / 1048576:+.1f})"

    return [
        ("popup memory: one book popup, tree Pss (vs main alone)", with_extra(one), mib(alone), one / alone,
         f"<= +{ONE_POPUP_EXTRA_TARGET // 1048576} MiB", one - alone <= ONE_POPUP_EXTRA_TARGET),
        ("popup memory: ten book popups, tree Pss (vs main alone)", with_extra(ten), mib(alone), ten / alone,
         f"<= {TEN_POPUPS_TARGET}x", ten <= TEN_POPUPS_TARGET * alone),
    ]


def notes(results, runs):
    counts = {name: sorted({run[2] for run in result}) for name, result in results.items()}
    spans = ", ".join(f"{name} {found[0]}" + (f"..{found[-1]}" if len(found) > 1 else "")
                      for name, found in counts.items())
    dirty = ", ".join(f"{name} {mib(size)}" for name, size in medians(results, 1).items())
    others = ", ".join(f"{name} {[run[3] for run in result]}" for name, result in results.items())
    return [f"popup memory: median of {runs} runs each, in turn, after one warm-up round; Pss of each process "
            f"of the tree summed {REST_SECONDS:.0f} s after the last page reported; processes in the tree: {spans}",
            f"  Pss shares WebKit's library pages with other WebKit programs running on the machine, and drops "
            f"while they run; other WebKit processes at each reading: {others}",
            f"  Private_Dirty of the tree, which they do not change: {dirty}"]


def all_runs(results):
    return [f"  {name}: Pss {' '.join(mib(run[0]) for run in runs)}; "
            f"Private_Dirty {' '.join(mib(run[1]) for run in runs)}"
            for name, runs in results.items()]


def main():
    return run_alone(__doc__.splitlines()[0], 3, measure, lambda results, runs: (
        rows(results), notes(results, runs) + ["all runs:"] + all_runs(results)))


if __name__ == "__main__":
    sys.exit(main())
