"""Popup figures for run_bench: a popup opened and shown, the viewer against
bare_webkit opening the same page in a second window.

A one-page book reports to a loopback server once its page has loaded, then
follows a popup link; the popup's page reports once it has loaded. The time
is the one between the two reports; the memory is the peak of the process
tree up to the second. Each program is ended as soon as its popup reports.
"""

import http.server
import os
import signal
import threading
import time

POPUP_LINK = "#app:ext_flash@100#100#640#480#Popup bench#popup.htm#false#false"

START_PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Popup bench</title></head>
<body onload="setTimeout(function () {
  fetch('%(server)s/main', {mode: 'no-cors', cache: 'no-store'}).finally(function () {
    location.href = '%(link)s';
  });
}, 0)">
<p>This page opens a popup once it has loaded.</p>
</body></html>
"""

POPUP_PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Popup</title></head>
<body onload="fetch('%(server)s/shown', {mode: 'no-cors', cache: 'no-store'})">
<h1>Popup</h1><p>The popup's page.</p>
</body></html>
"""


class Reports:
    """A loopback HTTP server that notes when each path is first asked for."""

    def __init__(self):
        reports = self
        self.times = {}
        self.lock = threading.Lock()

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                reports.arrived(self.path)
                self.send_response(204)
                self.send_header("Access-Control-Allow-Origin", "*")
                self.end_headers()

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def arrived(self, path):
        """Notes a request for `path` (with its query), as it arrives."""
        with self.lock:
            self.times.setdefault(path.strip("/"), time.monotonic())

    def clear(self):
        with self.lock:
            self.times.clear()

    def get(self, name):
        with self.lock:
            return self.times.get(name)

    def paths(self):
        with self.lock:
            return list(self.times)

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def make_book(root, server_url):
    """The popup book in `root`: its start page and the popup's page."""
    values = {"server": server_url, "link": POPUP_LINK}
    with open(os.path.join(root, "intro.htm"), "w", encoding="utf-8") as page:
        page.write(START_PAGE % values)
    with open(os.path.join(root, "popup.htm"), "w", encoding="utf-8") as page:
        page.write(POPUP_PAGE % values)
    return os.path.join(root, "intro.htm"), os.path.join(root, "popup.htm")


def run_once(argv, env, reports, timeout, tree_watch):
    """Spawns `argv` in a session of its own, waits for the popup's report,
    ends the session; returns (seconds from the page's report to the popup's,
    peak bytes of the process tree)."""
    reports.clear()
    watch_start = set(int(n) for n in os.listdir("/proc") if n.isdigit())
    pid = os.posix_spawn(argv[0], argv, env, setsid=True, file_actions=[
        (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
        (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)])
    watch = tree_watch(pid, watch_start)
    deadline = time.monotonic() + timeout
    try:
        while reports.get("shown") is None:
            watch.poll()
            reaped, status = os.waitpid(pid, os.WNOHANG)
            if reaped:
                raise RuntimeError(f"{os.path.basename(argv[0])} ended with status {status} before its popup showed")
            if time.monotonic() > deadline:
                raise RuntimeError(f"{os.path.basename(argv[0])} showed no popup within {timeout} s")
            time.sleep(0.005)
        watch.poll()
    finally:
        try:
            os.killpg(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        reap(watch.tree)
    main = reports.get("main")
    if main is None:
        raise RuntimeError("the popup showed before its page reported")
    return reports.get("shown") - main, watch.peak


def reap(pids):
    """Waits for the processes of the tree that are our children (the main
    process, and helpers that it left to us as subreaper)."""
    left = set(pids)
    give_up = time.monotonic() + 5
    while left and time.monotonic() < give_up:
        for pid in list(left):
            try:
                if os.waitpid(pid, os.WNOHANG)[0]:
                    left.discard(pid)
            except ChildProcessError:
                left.discard(pid)
        time.sleep(0.01)
