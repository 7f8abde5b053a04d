"""Soak figures: many request cycles through one viewer, against the same
navigations in a bare WebKitGTK window that notifies its page as the viewer
does (bare_webkit --notify).

Both run the end-to-end soak's page on links that select no command (a
`#app:` link naming no command, and a plain fragment, in turn), so what is
measured is the request cycle itself. After each batch the page waits at a
gate on a loopback server; the main process's resident size is read there,
half a second after the page reached the gate, and the page then goes on.

The page starts each navigation either from a message-channel task, as the
end-to-end soak does, or from a timer, as pages of books do: WebKitGTK keeps
some memory for each navigation started from a timer, in a bare window as
in the viewer, and the two figures side by side show which growth is whose.
"""

import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from soak_page import FROM_MESSAGE, FROM_TIMER, SCRIPT, resident_kib  # noqa: E402  (the tests' folder is on the path)
from viewer_harness import page  # noqa: E402

SETTLE = 0.5


def links(cycles):
    return [f"#app:soak@{i}" if i % 2 == 0 else f"#f{i}" for i in range(cycles)]


class Gate:
    """The loopback server the page waits at after each batch. The first time
    the page knocks at a batch's gate it is told to wait; once it has waited
    SETTLE seconds, the resident size of `pid` is noted and the page goes on."""

    def __init__(self):
        self.pid = None
        self.first_knock = {}
        self.samples = {}
        gate = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                answer = gate.knock(int(self.path.rsplit("/", 1)[1]))
                self.send_response(200)
                self.send_header("Access-Control-Allow-Origin", "*")
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                self.wfile.write(answer.encode("ascii"))

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/gate/"

    def knock(self, done):
        now = time.monotonic()
        first = self.first_knock.setdefault(done, now)
        if done not in self.samples:
            if now - first < SETTLE:
                return "wait"
            self.samples[done] = resident_kib(self.pid)
        return "go"

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def run_once(argv, env, gate, timeout):
    """Runs one program over the soak page; returns {cycles done: KiB}."""
    process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    gate.pid = process.pid
    try:
        code = process.wait(timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        raise RuntimeError(f"{os.path.basename(argv[0])} did not finish the soak within {timeout:.0f} s; "
                           f"batches passed: {sorted(gate.samples)}")
    if code != 0:
        raise RuntimeError(f"{os.path.basename(argv[0])} exited with code {code}")
    return dict(gate.samples)


def growth_per_cycle(samples):
    """Least-squares slope of the resident size over the cycles, in KiB per
    cycle, leaving out the first batch, in which caches fill."""
    points = sorted(samples.items())[1:]
    mean_x = sum(x for x, _ in points) / len(points)
    mean_y = sum(y for _, y in points) / len(points)
    spread = sum((x - mean_x) ** 2 for x, _ in points)
    return sum((x - mean_x) * (y - mean_y) for x, y in points) / spread


def soak(viewer, bare, display, cycles, batch, timeout, from_timer=False):
    """{"viewer"|"bare": {cycles done: KiB}}"""
    env = dict(os.environ, DISPLAY=display)
    for name in ("QUIRE_VIEWER_TRACE", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    results = {}
    with tempfile.TemporaryDirectory(prefix="quire-soak-bench-") as book:
        for name in ("viewer", "bare"):
            gate = Gate()
            try:
                script = SCRIPT % {"links": json.dumps(links(cycles)), "gate": json.dumps(gate.url), "batch": batch,
                                   "go_on": FROM_TIMER if from_timer else FROM_MESSAGE}
                with open(os.path.join(book, "intro.htm"), "w", encoding="utf-8") as out:
                    out.write(page("soak", "<p>soak</p>", script))
                argv = [viewer, book] if name == "viewer" else [bare, "--notify", os.path.join(book, "intro.htm")]
                results[name] = run_once(argv, env, gate, timeout)
            finally:
                gate.close()
            if len(results[name]) != cycles // batch:
                raise RuntimeError(f"{name} passed {len(results[name])} of {cycles // batch} gates")
    return results
