#!/usr/bin/env python3
"""Page-pace figures: the time a book page takes to turn, per navigation.

A book of lesson pages (40 paragraphs and a script each) that move to the
next page as soon as they have loaded, NAVIGATIONS times, then ask to exit;
the same as framesets of three frames, whose frameset moves on once its
frames have loaded. Each program is timed from spawn to exit over the whole
book and over a book of none but the first page, and the difference divided
by the navigations: start-up drops out.

The reference is bare_webkit --notify, a bare WebKit window through a custom
scheme that calls the page's CmdFromApp at each navigation and load, as the
viewer does. It draws as the viewer draws on this machine: without a
graphics device the viewer draws pages without compositing, which changes
the engine's pace by itself, so the bare window does so too there, and a
composited bare window shows what that drawing costs. Where the viewer's extra time goes is told by the same bare
window running scripts at document start in every frame: first a script of
one statement, which is what the engine charges a frame for running any
script at all (a frame that runs none gets no script world), then the
viewer's own page scripts (page_scripts writes them as the viewer builds
them): the compatibility layer alone, then with the windows-and-dialogs
script and the address keeper; what the viewer adds beyond them is its
program (the request cycle, the book's scheme, the browser host).
"""

import os
import signal
import statistics
import sys
import tempfile
import time

from bench_support import bare_path, run_alone
from viewer_session import ViewerSession, build_of, check_build

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from viewer_harness import page, write_tree  # noqa: E402  (the tests' folder is on the path)

NAVIGATIONS = 300
TARGET = 1.2
PARAGRAPHS = 40

LESSON_SCRIPT = """
function mark() {
  var paragraphs = document.getElementsByTagName('p');
  for (var i = 0; i < paragraphs.length; i++) paragraphs[i].className = 'c' + (i % 3);
  return paragraphs.length;
}
"""
STYLE = "<style>.c0 { color: #222; } .c1 { color: #444; } .c2 { color: #666; }</style>\n"


def lesson_body(number):
    return "\n".join(f"<p>Lesson {number}, paragraph {i}: a line of text as lessons hold, with "
                     f"<b>some</b> <a href=\"#n{i}\">marks</a>.</p>" for i in range(PARAGRAPHS))


def name_of(number):
    """The viewer finds a book's start page as intro.htm."""
    return "intro.htm" if number == 0 else f"{number}.htm"


def next_address(number, last):
    return "#app:exit@" if number == last else name_of(number + 1)


def plain_book(folder, navigations):
    """intro.htm, 1.htm .. N.htm, each moving on at load."""
    files = {}
    for number in range(navigations + 1):
        script = LESSON_SCRIPT + (f"window.onload = function () {{ mark(); "
                                  f"location.href = '{next_address(number, navigations)}'; }};")
        files[name_of(number)] = page(f"lesson {number}", lesson_body(number), script, head=STYLE)
    write_tree(folder, files)
    return os.path.join(folder, "intro.htm")


def frameset_book(folder, navigations):
    """intro.htm, 1.htm .. N.htm, framesets of a menu, a lesson and a bar, each
    moving on once its frames have loaded."""
    files = {
        "menu.htm": page("menu", "\n".join(f'<a href="l{i}.htm" target="main">Lesson {i}</a><br>' for i in range(10))),
        "bar.htm": page("bar", '<a href="#">Back</a> <a href="#">Next</a>'),
    }
    for number in range(navigations + 1):
        files[f"l{number}.htm"] = page(f"lesson {number}", lesson_body(number), LESSON_SCRIPT +
                                       "window.onload = function () { mark(); };", head=STYLE)
        files[name_of(number)] = (
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\">\n<html>\n<head>\n"
            f"<meta charset=\"utf-8\">\n<title>frames {number}</title>\n</head>\n"
            f"<frameset cols=\"20%,*\" onload=\"location.href = '{next_address(number, navigations)}'\">\n"
            "<frame src=\"menu.htm\" name=\"menu\">\n<frameset rows=\"*,60\">\n"
            f"<frame src=\"l{number}.htm\" name=\"main\">\n<frame src=\"bar.htm\" name=\"bar\">\n"
            "</frameset>\n</frameset>\n</html>\n")
    write_tree(folder, files)
    return os.path.join(folder, "intro.htm")


def timed_run(argv, env, timeout, tree_watch):
    """(seconds from spawn to the exit of the main process, CPU seconds of
    the whole process tree). CPU time, unlike the wall clock, hardly moves
    when other work shares the machine."""
    start = time.monotonic()
    session = ViewerSession(argv, env, tree_watch)
    next_poll = start
    while True:
        now = time.monotonic()
        if now >= next_poll:
            session.watch.poll()
            next_poll = now + 0.1
        reaped, status, usage = os.wait4(session.pid, os.WNOHANG)
        if reaped:
            elapsed = time.monotonic() - start
            break
        if now - start > timeout:
            session.end()
            raise RuntimeError(f"{session.name} did not finish within {timeout:.0f} s")
        time.sleep(0.002)
    session.status = status
    cpu = usage.ru_utime + usage.ru_stime
    # The helpers it left to us: end them and add what they used.
    session.watch.poll()
    try:
        os.killpg(session.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    for pid in session.watch.tree - {session.pid}:
        try:
            _, _, usage = os.wait4(pid, 0)
            cpu += usage.ru_utime + usage.ru_stime
        except ChildProcessError:
            pass  # not ours: its parent reaped it, and counted it
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        raise RuntimeError(f"{session.name} exited with code {code}")
    return elapsed, cpu


def has_graphics_device():
    """As the viewer tells: a DRM render node, on which Mesa draws."""
    try:
        return any(name.startswith("renderD") for name in os.listdir("/dev/dri"))
    except OSError:
        return False


def programs(viewer, scripts, env):
    """name -> (argv without the page, environment), for each program measured."""
    bare = bare_path(os.path.dirname(os.path.dirname(os.path.dirname(viewer))))
    statement = ["--script", os.path.join(scripts, "statement.js")]
    layer = ["--script", os.path.join(scripts, "layer.js")]
    rest = ["--script", os.path.join(scripts, "windows.js"), "--script", os.path.join(scripts, "keeper.js")]
    # The viewer's own choice, which a reader's setting overrides for both.
    drawn_as_viewer = dict(env)
    if not has_graphics_device():
        drawn_as_viewer.setdefault("WEBKIT_DISABLE_COMPOSITING_MODE", "1")
    measured = {
        "viewer": ([viewer], env),
        "bare": ([bare, "--notify"], drawn_as_viewer),
        "bare+statement": ([bare, "--notify"] + statement, drawn_as_viewer),
        "bare+layer": ([bare, "--notify"] + layer, drawn_as_viewer),
        "bare+scripts": ([bare, "--notify"] + layer + rest, drawn_as_viewer),
    }
    if drawn_as_viewer != env:
        measured["bare composited"] = ([bare, "--notify"], env)
    return measured


def write_scripts(viewer, folder):
    """The viewer's page scripts, written by page_scripts as the viewer builds
    them, and a script of one statement."""
    with open(os.path.join(folder, "statement.js"), "w", encoding="utf-8") as statement:
        statement.write("0;\n")
    build = os.path.dirname(os.path.dirname(os.path.dirname(viewer)))
    tool = os.path.join(build, "bench", "page_scripts")
    bundle = os.path.join(os.path.dirname(viewer), "resources", "compat", "quire-compat.js")
    player = "quire-book://" + os.path.join(os.path.dirname(viewer), "resources", "ruffle") + "/"
    code = os.spawnv(os.P_WAIT, tool, [tool, bundle, player, folder])
    if code != 0:
        raise RuntimeError(f"{tool} failed with code {code}")


def measure(viewer, display, runs, timeout, tree_watch):
    """{kind: {program: {"full": [(s, cpu s)], "start": [(s, cpu s)]}}}
    with kind "plain" or "frameset"."""
    env = dict(os.environ, DISPLAY=display)
    for name in ("QUIRE_VIEWER_TRACE", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    viewer_build = build_of(viewer)
    results = {}
    with tempfile.TemporaryDirectory(prefix="quire-page-pace-") as work:
        write_scripts(viewer, work)
        measured = programs(viewer, work, env)
        books = {}
        for kind, make in (("plain", plain_book), ("frameset", frameset_book)):
            for length, navigations in (("full", NAVIGATIONS), ("start", 0)):
                folder = os.path.join(work, kind, length)
                os.makedirs(folder)
                books[kind, length] = make(folder, navigations)
        run_timeout = max(timeout, NAVIGATIONS * 0.4)
        for kind in ("plain", "frameset"):
            results[kind] = {name: {"full": [], "start": []} for name in measured}
            # One warm-up round, then the programs in turn, so that other
            # work on the machine slows them alike.
            for round_number in range(runs + 1):
                for name, (argv, program_env) in measured.items():
                    for length in ("start", "full"):
                        page_file = books[kind, length]
                        # The viewer takes the book's folder and finds intro.htm.
                        args = argv + ([page_file] if name != "viewer" else [os.path.dirname(page_file)])
                        figures = timed_run(args, program_env, run_timeout, tree_watch)
                        if round_number:
                            results[kind][name][length].append(figures)
                check_build(viewer, viewer_build)
    return results


def per_navigation(results, kind, name, figure=0):
    """Median seconds per navigation, start-up left out: of the wall clock
    (`figure` 0) or of the tree's CPU time (1)."""
    full = statistics.median(run[figure] for run in results[kind][name]["full"])
    start = statistics.median(run[figure] for run in results[kind][name]["start"])
    return (full - start) / NAVIGATIONS


def rows(results):
    """Rows of run_bench's table."""
    table = []
    for kind, label in (("plain", "plain page"), ("frameset", "frameset of three")):
        viewer = per_navigation(results, kind, "viewer")
        bare = per_navigation(results, kind, "bare")
        table.append((f"page turn: {label}, per navigation", f"{viewer * 1000:.1f} ms", f"{bare * 1000:.1f} ms",
                      viewer / bare, f"<= {TARGET}x", viewer <= TARGET * bare))
        viewer_cpu = per_navigation(results, kind, "viewer", 1)
        bare_cpu = per_navigation(results, kind, "bare", 1)
        table.append(("  CPU time of the process tree", f"{viewer_cpu * 1000:.1f} ms", f"{bare_cpu * 1000:.1f} ms",
                      viewer_cpu / bare_cpu, "-", None))
    return table


def notes(results, runs):
    lines = [f"page turns: {NAVIGATIONS} navigations, median of {runs} runs each, alternating, after a warm-up "
             f"round; start-up taken out with a book of one page; reference = bare_webkit --notify; where the "
             f"viewer's extra time goes, per navigation, wall clock / CPU time of the process tree:"]
    for kind in ("plain", "frameset"):
        figures = [[per_navigation(results, kind, name, figure) * 1000 for figure in (0, 1)]
                   for name in ("bare", "bare+statement", "bare+layer", "bare+scripts", "viewer")]

        def step(index):
            return "{:+.1f} / {:+.1f} ms".format(*(figures[index][f] - figures[index - 1][f] for f in (0, 1)))

        lines.append(f"  {kind}: bare {figures[0][0]:.1f} / {figures[0][1]:.1f} ms; a script of one statement "
                     f"{step(1)}; compatibility layer {step(2)}; windows script and address keeper {step(3)}; the "
                     f"viewer's program (request cycle, scheme, host) {step(4)}; viewer {figures[4][0]:.1f} / "
                     f"{figures[4][1]:.1f} ms")
        if "bare composited" in results[kind]:
            composited = [per_navigation(results, kind, "bare composited", figure) * 1000 for figure in (0, 1)]
            lines.append(f"    no graphics device here: pages drawn without compositing, by the viewer and the bare "
                         f"window alike; a composited bare window takes {composited[0]:.1f} / {composited[1]:.1f} ms")
    return lines


def main():
    return run_alone(__doc__.splitlines()[0], 3, measure, lambda results, runs: (rows(results), notes(results, runs)))


if __name__ == "__main__":
    sys.exit(main())
