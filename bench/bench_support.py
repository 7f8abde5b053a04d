"""What the benchmarks share: where the viewer is in a build, a private Xvfb
with openbox, the process tree of a measured run and its peak memory, the
table of figures, and the command line of a part run by itself.

run_bench imports the parts and this module; the parts import this module
alone, so that none of them needs the runner back.
"""

import argparse
import ctypes
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PAGE_SIZE = os.sysconf("SC_PAGE_SIZE")
PR_SET_CHILD_SUBREAPER = 36


def viewer_path(build):
    return os.path.join(build, "src", "startup", "quire-viewer")


def bare_path(build):
    return os.path.join(build, "bench", "bare_webkit")


def fail(message):
    print(f"run_bench: {message}", file=sys.stderr)
    sys.exit(1)


def become_subreaper():
    """WebKit's helper processes outlive a main process that ends with _exit.
    As subreaper we inherit them, so they stay in the measured tree and we can
    wait for them (and read their peak RSS) before the next run."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        fail("prctl(PR_SET_CHILD_SUBREAPER) failed")


class Display:
    """A private Xvfb on a display number it picks itself, with openbox so
    that windows can be maximised."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            self.xvfb.kill()
            fail("Xvfb did not start")
        self.name = ":" + number.decode()
        env = dict(os.environ, DISPLAY=self.name)
        self.openbox = subprocess.Popen(["openbox"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)
        if self.openbox.poll() is not None:
            self.close()
            fail("openbox did not start")
        self.pids = {self.xvfb.pid, self.openbox.pid}

    def close(self):
        for process in (getattr(self, "openbox", None), self.xvfb):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def parent_of(pid):
    try:
        with open(f"/proc/{pid}/stat", "rb") as stat:
            text = stat.read()
    except OSError:
        return None
    # The command name is in parentheses and may hold anything.
    return int(text[text.rindex(b")") + 2:].split()[1])


def executable(pid):
    try:
        return os.readlink(f"/proc/{pid}/exe")
    except OSError:
        return None


def resident_bytes(pid):
    try:
        with open(f"/proc/{pid}/statm", "rb") as statm:
            return int(statm.read().split()[1]) * PAGE_SIZE
    except (OSError, IndexError, ValueError):
        return 0


class TreeWatch:
    """Keeps the set of processes descended from `root` (membership is kept
    when a process is reparented to us) and the peak of their summed RSS."""

    def __init__(self, root, seen):
        self.root = root
        self.root_executable = executable(root)
        self.tree = {root}
        self.names = {}
        self.seen = set(seen)
        self.peak = 0
        self.me = os.getpid()

    def poll(self):
        for name in os.listdir("/proc"):
            if not name.isdigit():
                continue
            pid = int(name)
            if pid in self.seen:
                continue
            self.seen.add(pid)
            # A new child of ours is an orphan of the run: a daemon that
            # forked twice, or a helper whose parent has gone.
            parent = parent_of(pid)
            if parent in self.tree or parent == self.me:
                self.tree.add(pid)
                self.names[pid] = os.path.basename(self.root_executable or "?")
        total = 0
        for pid in self.tree - {self.root}:
            path = executable(pid)
            if path:
                self.names[pid] = os.path.basename(path)
            # A child that has forked but not yet run its own program shares
            # its parent's pages; counting its RSS would count them twice.
            if path != self.root_executable:
                total += resident_bytes(pid)
        total += resident_bytes(self.root)
        self.peak = max(self.peak, total)


def run_alone(description, default_runs, measure, report):
    """The command line of a benchmark part run by itself: `measure(viewer,
    display, runs, timeout, TreeWatch)` on the viewer of --build, then the
    rows and lines that `report(results, runs)` gives, with the load and the
    build measured."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"),
                        help="the CMake build folder (default: build/release)")
    parser.add_argument("--runs", type=int, default=default_runs, help="measured runs of each case")
    parser.add_argument("--timeout", type=float, default=30, help="seconds before a run is abandoned")
    args = parser.parse_args()
    viewer = viewer_path(args.build)
    if not os.access(viewer, os.X_OK):
        fail(f"{viewer} is missing: build the release preset first")

    start_load = load_average()
    become_subreaper()
    display = Display()
    started = time.monotonic()
    try:
        results = measure(viewer, display.name, args.runs, args.timeout, TreeWatch)
    finally:
        display.close()
    rows, lines = report(results, args.runs)
    print_table(rows)
    print()
    for line in lines:
        print(line)
    print(f"bench time: {time.monotonic() - started:.0f} s   cores (nproc): {os.cpu_count()}   "
          f"load average at start: {start_load}, at end: {load_average()}")
    print(f"viewer: {viewer}, built {time.strftime('%Y-%m-%d %H:%M:%S', time.localtime(os.path.getmtime(viewer)))}")
    return 0


def print_table(rows):
    """Prints rows of (measure, viewer, reference, ratio or None, target,
    met or None); returns whether a target was missed."""
    widths = [max(len(row[i]) for row in rows) for i in range(3)]
    widths = [max(w, len(h)) for w, h in zip(widths, ("measure", "viewer", "reference"))]
    header = f"{'measure':<{widths[0]}}  {'viewer':>{widths[1]}}  {'reference':>{widths[2]}}  {'ratio':>7}  target"
    print(header)
    print("-" * (len(header) + 18))
    missed = False
    for name, ours, reference, ratio, target, met in rows:
        verdict = "" if met is None else ("  met" if met else "  MISSED")
        missed |= met is False
        shown = "-" if ratio is None else f"{ratio:.2f}x"
        print(f"{name:<{widths[0]}}  {ours:>{widths[1]}}  {reference:>{widths[2]}}  {shown:>7}  {target}{verdict}")
    return missed


def load_average():
    return ", ".join(f"{value:.1f}" for value in os.getloadavg())


def mib(value):
    return f"{value / 1048576:.1f} MiB"
