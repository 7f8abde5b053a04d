#!/usr/bin/env python3
"""Quire Viewer benchmarks: one table of whole-process ratios.

Start-up: quire-viewer on bench/fixture against bare_webkit (a bare WebKitGTK
window loading the same page), run alternately on a private Xvfb + openbox.
Each run is timed from spawn to the exit of the main process; the memory of
the process tree (WebKit's web and network processes are its children) is
polled every 10 ms.

Popup: a popup opened and shown, against bare_webkit opening the same page in
a second window (bench/popup_bench.py).

Explorer: a folder of 1,000, 10,000 and 100,000 files, from the request to
the filled list (bench/explorer_bench.py), against `ls -l` of the same folder.

Core: core_throughput, parse + select over 100,000 navigation texts against a
loop that only copies them.

Media: a book page playing a 600 MB WMV video through the Windows Media
Player control against the same page playing a 5 MiB one
(bench/media_bench.py): from the page's script to the first frame (median
and worst), the process tree's peak while it plays and after a seek to 90 %,
and the seek to playing at the new position.

Soak: 40,000 request cycles through one viewer against the same navigations
in bare_webkit --notify, the main process's resident size read at rest after
each batch (bench/soak_bench.py): the growth per cycle, and the last batch
against the first, which the end-to-end soak bounds at 5 % over 10,000; then
the same with each navigation started from a timer, whose growth is
WebKitGTK's own.

Movies (bench/movie_bench.py), each against the same viewer showing a plain
page of the movie's colour: the first frame of a movie filling the start
page, from spawn until its colour is on screen, and the same against its
player alone in bare_webkit; the first frame of a movie with Korean device text against the same movie with Latin text; a second
movie page, from the page's request to go there until its colour is on
screen; a movie in a popup, from the link until its colour is at the popup's centre; then the
first frame's steps (the player's script, its compilation, the built player,
the movie loaded) and a second movie loaded by the same player.

Movie starts under load (bench/movie_stress_bench.py): thousands of movie
starts (ActionScript 2 and 3, plain and compressed, as pages, in popups and
scripted by their page) with every core busy, against the same movies in
bare_webkit running the same player: the starts whose player trapped,
panicked or never showed the movie.

Page turns (bench/page_pace_bench.py): book pages and framesets of three
that move to the next page at load, per navigation, against bare_webkit
--notify, with where the viewer's extra time goes.

Popup memory (bench/popup_memory_bench.py): the process tree's proportional
set size with one and with ten book popups open, against the main window
alone.

Library (bench/library_bench.py): the viewer's library with 200 books and
their pictures, from spawn until it is shown, against an empty library.

Book check (bench/check_bench.py): `quire-book check` on a generated book of
10,000 files and 2,000 pages against reading every file of it once.

Every figure is the median of several runs.
"""

import argparse
import json
import os
import platform
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import check_bench
import library_bench
import media_bench
import movie_bench
import movie_stress_bench
import page_pace_bench
import popup_memory_bench
import soak_bench
from bench_support import (Display, TreeWatch, bare_path, become_subreaper, fail, load_average, mib,
                           print_table, viewer_path)

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

TIME_TARGET = 1.2
MEMORY_TARGET = 1.2
CORE_TARGET = 1_000_000
SOAK_GROWTH_TARGET = 0.05
MEDIA_EXTRA_TARGET = 50 * 1048576
MEDIA_START_TARGET = 0.5
MEDIA_SEEK_TARGET = 1.0


def run_once(argv, env, timeout):
    """Spawns `argv`, returns (seconds, exit code, tree peak bytes, main peak
    bytes, sum of each process's peak bytes, names of the helper processes)."""
    watch_start = set(int(n) for n in os.listdir("/proc") if n.isdigit())
    start = time.monotonic()
    pid = os.posix_spawn(argv[0], argv, env, file_actions=[
        (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
        (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)])
    watch = TreeWatch(pid, watch_start)
    finished = {}

    def wait_main():
        _, status, usage = os.wait4(pid, 0)
        finished["time"] = time.monotonic() - start
        finished["status"] = status
        finished["maxrss"] = usage.ru_maxrss * 1024

    waiter = threading.Thread(target=wait_main)
    waiter.start()
    deadline = start + timeout
    while waiter.is_alive():
        watch.poll()
        if time.monotonic() > deadline:
            os.kill(pid, signal.SIGKILL)
            waiter.join()
            raise RuntimeError(f"{os.path.basename(argv[0])} did not exit within {timeout} s")
        waiter.join(0.010)
    waiter.join()

    # The helpers now belong to us: wait for them to notice and leave.
    peaks = finished["maxrss"]
    helpers = watch.tree - {pid}
    give_up = time.monotonic() + 5
    while helpers:
        for helper in list(helpers):
            try:
                reaped, _, usage = os.wait4(helper, os.WNOHANG)
            except ChildProcessError:
                helpers.discard(helper)  # not ours: reaped by its own parent
                continue
            if reaped:
                peaks += usage.ru_maxrss * 1024
                helpers.discard(helper)
        if helpers and time.monotonic() > give_up:
            for helper in helpers:
                try:
                    os.kill(helper, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            give_up = time.monotonic() + 5
        time.sleep(0.01)
    code = os.waitstatus_to_exitcode(finished["status"])
    return finished["time"], code, watch.peak, finished["maxrss"], peaks, sorted(watch.names.values())


def trace_events(path):
    try:
        with open(path, encoding="utf-8") as trace:
            return [json.loads(line)["event"] for line in trace if line.strip()]
    except (OSError, ValueError):
        return []


def startup(args, display, viewer, bare, fixture):
    env = dict(os.environ, DISPLAY=display.name)
    for name in ("QUIRE_VIEWER_TRACE", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    page = os.path.join(fixture, "intro.htm")
    trace = os.path.join(tempfile.mkdtemp(prefix="quire-bench-"), "trace.jsonl")
    programs = {
        "viewer": lambda: [viewer, "--trace", trace, fixture],
        "bare": lambda: [bare, page],
    }
    if args.file_url:
        programs["bare-file"] = lambda: [bare, "--file-url", page]
    results = {name: [] for name in programs}

    try:
        for round_number in range(args.runs + 1):
            # Alternate which program goes first, so neither always follows the other.
            order = list(programs) if round_number % 2 == 0 else list(reversed(programs))
            for name in order:
                if os.path.exists(trace):
                    os.unlink(trace)
                result = run_once(programs[name](), env, args.timeout)
                if result[1] != 0:
                    fail(f"{name} exited with code {result[1]}")
                if name == "viewer":
                    events = trace_events(trace)
                    if "document" not in events or events[-1:] != ["exit"]:
                        fail(f"the viewer's trace lacks its first document or its exit: {events}")
                if round_number > 0:  # the first round warms the file cache and WebKit's own caches
                    results[name].append(result)
                time.sleep(args.settle)
    finally:
        if os.path.exists(trace):
            os.unlink(trace)
        os.rmdir(os.path.dirname(trace))
    return results


def popups(args, display, viewer, bare):
    """{program: [(seconds from link to shown popup, tree peak bytes)]}"""
    import popup_bench
    env = dict(os.environ, DISPLAY=display.name)
    env.pop("WAYLAND_DISPLAY", None)
    root = tempfile.mkdtemp(prefix="quire-popup-bench-")
    reports = popup_bench.Reports()
    try:
        page, popup_page = popup_bench.make_book(root, reports.url)
        programs = {"viewer": [viewer, root], "bare": [bare, "--popup", popup_page, page]}
        results = {name: [] for name in programs}
        for round_number in range(args.runs + 1):
            order = list(programs) if round_number % 2 == 0 else list(reversed(programs))
            for name in order:
                result = popup_bench.run_once(programs[name], env, reports, args.timeout, TreeWatch)
                if round_number > 0:
                    results[name].append(result)
                time.sleep(args.settle)
    finally:
        reports.close()
        shutil.rmtree(root, ignore_errors=True)
    return results


def explorers(args, display, viewer):
    """{files: (median seconds request to list, median seconds of `ls -l`)}"""
    import explorer_bench
    root = tempfile.mkdtemp(prefix="quire-explorer-bench-")
    results = {}
    try:
        for count in explorer_bench.SIZES:
            ours, folder = explorer_bench.listing_times(viewer, display, root, count, args.explorer_runs, args.timeout)
            listing = []
            for run in range(args.explorer_runs + 1):
                started = time.monotonic()
                subprocess.run(["ls", "-l", folder], stdout=subprocess.DEVNULL, check=True)
                if run > 0:
                    listing.append(time.monotonic() - started)
            results[count] = (median(ours), median(listing))
            shutil.rmtree(os.path.dirname(folder))
    finally:
        shutil.rmtree(root, ignore_errors=True)
    return results


def core(args, program):
    runs = []
    for _ in range(args.core_runs):
        output = subprocess.run([program, "--count", str(args.corpus)], check=True,
                                capture_output=True, text=True).stdout
        runs.append(json.loads(output))
    return runs


def median(values):
    return statistics.median(values)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"),
                        help="the CMake build folder (default: build/release)")
    parser.add_argument("--runs", type=int, default=7, help="measured start-up runs of each program")
    parser.add_argument("--core-runs", type=int, default=5, help="runs of core_throughput")
    parser.add_argument("--corpus", type=int, default=100000, help="navigation texts in the core's corpus")
    parser.add_argument("--memory-runs", type=int, default=3,
                        help="measured runs of each popup memory case, whose figures vary far less than times")
    parser.add_argument("--page-runs", type=int, default=3, help="measured runs of each page-turn book")
    parser.add_argument("--explorer-runs", type=int, default=3, help="measured explorer runs per folder size")
    parser.add_argument("--settle", type=float, default=0.3, help="seconds of rest between start-up runs")
    parser.add_argument("--timeout", type=float, default=30, help="seconds before a start-up run is killed")
    parser.add_argument("--no-file-url", dest="file_url", action="store_false",
                        help="skip the informational bare window that loads a file:// URL")
    parser.add_argument("--soak-cycles", type=int, default=40000, help="request cycles of the soak")
    parser.add_argument("--soak-batch", type=int, default=4000, help="cycles between two readings of the soak")
    parser.add_argument("--stress-starts", type=int, default=2000, help="movie starts on each side under load")
    parser.add_argument("--stress-displays", type=int, default=6, help="displays running movie starts at once")
    parser.add_argument("--check-runs", type=int, default=5, help="measured runs of quire-book check")
    parser.add_argument("--library-runs", type=int, default=7, help="measured runs of each library shelf")
    parser.add_argument("--json", help="also write every measurement to this file")
    parser.add_argument("--strict", action="store_true", help="exit 1 when a target is missed")
    args = parser.parse_args()

    viewer = viewer_path(args.build)
    programs = {"viewer": viewer, "bare": bare_path(args.build), "bare-file": bare_path(args.build)}
    bare = bare_path(args.build)
    throughput = os.path.join(args.build, "bench", "core_throughput")
    quire_book = check_bench.quire_book_path(args.build)
    for program in (viewer, bare, throughput, quire_book):
        if not os.access(program, os.X_OK):
            fail(f"{program} is missing: build the release preset first")
    fixture = os.path.join(HERE, "fixture")

    # Other work on the machine slows both sides alike, but shows in the
    # absolute figures.
    start_load = load_average()
    become_subreaper()
    display = Display()
    try:
        started = time.monotonic()
        startups = startup(args, display, viewer, bare, fixture)
        popup_runs = popups(args, display, viewer, bare)
        explorer_times = explorers(args, display, viewer)
        media_runs, media_sizes = media_bench.media(viewer, display.name, args.runs, args.timeout, run_once)
        movies = movie_bench.measure(viewer, display.name, args.runs, args.timeout, TreeWatch)
        popup_memory = popup_memory_bench.measure(viewer, display.name, args.memory_runs, args.timeout, TreeWatch)
        page_turns = page_pace_bench.measure(viewer, display.name, args.page_runs, args.timeout, TreeWatch)
        stress = movie_stress_bench.measure(viewer, args.stress_starts, args.stress_displays, os.cpu_count(), {},
                                            movie_stress_bench.START_TIMEOUT)
        libraries = library_bench.measure(viewer, display.name, args.library_runs, args.timeout)
        soaks = soak_bench.soak(viewer, bare, display.name, args.soak_cycles, args.soak_batch,
                                timeout=args.soak_cycles / 20)
        timer_soaks = soak_bench.soak(viewer, bare, display.name, args.soak_cycles, args.soak_batch,
                                      timeout=args.soak_cycles / 20, from_timer=True)
    finally:
        display.close()
    cores = core(args, throughput)
    checks = check_bench.measure(quire_book, args.check_runs)
    elapsed = time.monotonic() - started

    def column(name, index):
        return median([run[index] for run in startups[name]])

    viewer_time, bare_time = column("viewer", 0), column("bare", 0)
    viewer_tree, bare_tree = column("viewer", 2), column("bare", 2)
    viewer_main, bare_main = column("viewer", 3), column("bare", 3)
    viewer_sum, bare_sum = column("viewer", 4), column("bare", 4)
    core_rate = median([run["core_per_second"] for run in cores])
    copy_rate = median([run["copy_per_second"] for run in cores])

    rows = [
        ("start-up time, spawn to exit", f"{viewer_time:.3f} s", f"{bare_time:.3f} s",
         viewer_time / bare_time, f"<= {TIME_TARGET}x", viewer_time <= TIME_TARGET * bare_time),
        ("start-up peak memory, process tree", mib(viewer_tree), mib(bare_tree),
         viewer_tree / bare_tree, f"<= {MEMORY_TARGET}x", viewer_tree <= MEMORY_TARGET * bare_tree),
        ("  main process peak (VmHWM)", mib(viewer_main), mib(bare_main), viewer_main / bare_main, "-", None),
        ("  sum of each process's peak", mib(viewer_sum), mib(bare_sum), viewer_sum / bare_sum, "-", None),
    ]
    if args.file_url:
        file_time = column("bare-file", 0)
        rows.append(("  start-up time vs bare file:// window", f"{viewer_time:.3f} s", f"{file_time:.3f} s",
                     viewer_time / file_time, "-", None))
    viewer_popup = median([run[0] for run in popup_runs["viewer"]])
    bare_popup = median([run[0] for run in popup_runs["bare"]])
    viewer_popup_tree = median([run[1] for run in popup_runs["viewer"]])
    bare_popup_tree = median([run[1] for run in popup_runs["bare"]])
    rows.append(("popup: link to shown page", f"{viewer_popup:.3f} s", f"{bare_popup:.3f} s",
                 viewer_popup / bare_popup, "-", None))
    rows.append(("popup: peak memory, process tree", mib(viewer_popup_tree), mib(bare_popup_tree),
                 viewer_popup_tree / bare_popup_tree, "-", None))
    for count, (ours, listing) in explorer_times.items():
        rows.append((f"explorer: {count:,} files, request to list (vs ls -l)", f"{ours:.3f} s", f"{listing:.3f} s",
                     ours / listing, "-", None))
    rows.append(("core: parse + select (vs copy only)", f"{core_rate:,.0f}/s", f"{copy_rate:,.0f}/s",
                 core_rate / copy_rate, f">= {CORE_TARGET:,}/s", core_rate >= CORE_TARGET))
    rows += check_bench.rows(checks)

    small_media, large_media = media_runs["small"], media_runs["large"]
    media_name = (f"media: {media_sizes['large'] / 1e6:.0f} MB WMV video, {{}} (vs "
                  f"{media_sizes['small'] / 1048576:.0f} MiB)")
    for figure, pick in (("median", median), ("worst", max)):
        small_first, large_first = pick(small_media["first"]), pick(large_media["first"])
        rows.append((media_name.format(f"page to first frame, {figure}"), f"{large_first:.3f} s",
                     f"{small_first:.3f} s", large_first / small_first, f"<= +{MEDIA_START_TARGET} s",
                     large_first - small_first <= MEDIA_START_TARGET))
    small_peak, large_peak = median(small_media["peak"]), median(large_media["peak"])
    rows.append((media_name.format("tree peak playing and after a seek to 90 %"), mib(large_peak), mib(small_peak),
                 large_peak / small_peak, f"<= +{MEDIA_EXTRA_TARGET // 1048576} MiB",
                 large_peak - small_peak <= MEDIA_EXTRA_TARGET))
    small_seek, large_seek = median(small_media["seek"]), median(large_media["seek"])
    rows.append((media_name.format("seek to 90 % to playing there"), f"{large_seek:.3f} s", f"{small_seek:.3f} s",
                 large_seek / small_seek, f"<= {MEDIA_SEEK_TARGET} s", large_seek <= MEDIA_SEEK_TARGET))
    rows += movie_bench.rows(movies)
    rows += popup_memory_bench.rows(popup_memory)
    rows += page_pace_bench.rows(page_turns)
    rows += movie_stress_bench.rows(stress)
    rows += library_bench.rows(libraries)
    cycles = f"{args.soak_cycles:,} cycles"
    for how, runs in (("", soaks), (" from timers", timer_soaks)):
        per_cycle = {name: soak_bench.growth_per_cycle(samples) for name, samples in runs.items()}
        overall = {name: (samples[max(samples)] - samples[min(samples)]) / samples[min(samples)]
                   for name, samples in runs.items()}
        # Growths near zero make no meaningful ratio.
        rows.append((f"soak{how}: {cycles}, main process growth per cycle", f"{per_cycle['viewer']:.3f} KiB",
                     f"{per_cycle['bare']:.3f} KiB",
                     per_cycle["viewer"] / per_cycle["bare"] if per_cycle["bare"] > 0.01 else None, "-", None))
        rows.append((f"soak{how}: {cycles}, last batch against first", f"{overall['viewer']:+.1%}",
                     f"{overall['bare']:+.1%}", None, "-" if how else f"<= {SOAK_GROWTH_TARGET:.0%}",
                     None if how else overall["viewer"] <= SOAK_GROWTH_TARGET))

    missed = print_table(rows)
    print()
    webkit = subprocess.run(["pkg-config", "--modversion", "webkit2gtk-4.0"],
                            capture_output=True, text=True).stdout.strip() or "?"
    helpers = {}
    for name, runs in startups.items():
        main_program = os.path.basename(programs[name])
        programs_seen = sorted({helper for run in runs for helper in run[5] if helper != main_program})
        forks = sorted({sum(1 for helper in run[5] if helper == main_program) for run in runs})
        helpers[name] = f"{', '.join(programs_seen)}; forks that ran no program: {forks[0]}..{forks[-1]}"
    print(f"cores (nproc): {os.cpu_count()}   cpu: {cpu_model()}   WebKitGTK {webkit}   {platform.machine()}")
    print(f"start-up: median of {args.runs} runs each, alternating, after one warm-up round; "
          f"reference = bare_webkit through a custom scheme")
    for name, seen in helpers.items():
        print(f"  {name} tree: {seen}")
    print(f"popup: median of {args.runs} runs each, alternating, after one warm-up round; reference = bare_webkit "
          f"opening the page in a second window; explorer: median of {args.explorer_runs} runs per size")
    for line in (movie_bench.notes(movies, args.runs) + popup_memory_bench.notes(popup_memory, args.memory_runs)
                 + page_pace_bench.notes(page_turns, args.page_runs)
                 + movie_stress_bench.notes(stress, args.stress_starts, args.stress_displays, os.cpu_count(), {})
                 + check_bench.notes(checks, args.check_runs)
                 + library_bench.notes(libraries, args.library_runs)):
        print(line)
    print(f"soak: one run each; main process VmRSS (KiB) after each batch of {args.soak_batch:,}: "
          f"viewer {list(soaks['viewer'].values())}, bare {list(soaks['bare'].values())}; from timers: "
          f"viewer {list(timer_soaks['viewer'].values())}, bare {list(timer_soaks['bare'].values())}")
    print(f"core: median of {args.core_runs} runs over {args.corpus:,} texts "
          f"(mean length {cores[0]['mean_length']} characters); selections: {cores[0]['kinds']}")
    print(f"bench time: {elapsed:.0f} s   load average at start: {start_load}, at end: {load_average()}")

    if args.json:
        with open(args.json, "w", encoding="utf-8") as out:
            json.dump({"startup": startups, "core": cores, "media": media_runs, "movie": movies,
                       "popup_memory": popup_memory, "page_turns": page_turns, "movie_stress": stress, "library": libraries,
                       "soak": soaks,
                       "soak_from_timers": timer_soaks, "book_check": checks,
                       "nproc": os.cpu_count()}, out, indent=1)
    return 1 if args.strict and missed else 0


def cpu_model():
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as info:
            for line in info:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "?"


if __name__ == "__main__":
    sys.exit(main())
