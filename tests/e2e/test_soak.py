"""Soak: ten thousand request cycles through one viewer, fired by its page,
with nothing lost, leaked or grown."""

import json
import os
import time
import unittest

from soak_page import FROM_MESSAGE, SCRIPT, resident_kib
from viewer_harness import TIMEOUT, ViewerTestCase, file_url, page

CYCLES = 10000
BATCH = 1000
# Resident size after the last batch, against after the first one.
GROWTH_LIMIT = 0.05
HANDLED_TYPES = ["x-scheme-handler/http", "x-scheme-handler/https"]
SANITIZED = "ASAN_OPTIONS" in os.environ


def soak_link(i):
    """The link the page fires on cycle i, and the address the browser gets, if any."""
    if i % 100 == 50:
        return f"#app:ext_flash@{40 + i % 700}#60#200#150#soak#popup.htm#false#true", None
    if i % 20 == 5:
        return f"#app:link@http://127.0.0.1:9/soak/{i}", f"http://127.0.0.1:9/soak/{i}"
    if i % 20 == 15:
        return f"#app:link@www.example.com/soak/{i}", f"http://www.example.com/soak/{i}"
    return (f"#app:soak@{i}" if i % 2 == 0 else f"#f{i}"), None


def command_of(link):
    if link.startswith("#app:ext_flash@"):
        return "popup"
    if link.startswith("#app:link@"):
        return "shell-execute"
    return "none"




class TraceTail:
    """Reads the trace as it grows, parsing each line once: the full trace
    runs to tens of thousands of lines, too many to reread on every poll."""

    def __init__(self, viewer):
        self.viewer = viewer
        self.offset = 0
        self.events = []

    def poll(self):
        try:
            with open(self.viewer.trace_path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            return
        whole = data[:data.rfind(b"\n") + 1]
        self.offset += len(whole)
        self.events += [json.loads(line) for line in whole.decode("utf-8").split("\n") if line]

    def of(self, kind):
        return [e for e in self.events if e["event"] == kind]

    def wait_caption(self, text, timeout):
        deadline = time.monotonic() + timeout
        while True:
            self.poll()
            if any(e["event"] == "caption" and e["text"] == text for e in self.events):
                return
            if time.monotonic() > deadline or not self.viewer.alive():
                captions = [e["text"] for e in self.of("caption")][-5:]
                raise AssertionError(
                    f"no caption {text!r} within {timeout:.0f} s ({self.viewer.ending()}); "
                    f"{len(self.of('request'))} requests so far, last captions {captions}\n"
                    f"--- stderr (end)\n{self.viewer.stderr()[-3000:]}")
            time.sleep(0.2)


def shell_script(path, body):
    with open(path, "w", encoding="utf-8") as f:
        f.write("#!/bin/sh\n" + body)
    os.chmod(path, 0o755)
    return path


class SoakTest(ViewerTestCase):

    def recording_browser(self):
        """A desktop whose default browser notes each address it gets."""
        root = os.path.join(self.tmp, "desktop")
        data, config = os.path.join(root, "data"), os.path.join(root, "config")
        os.makedirs(os.path.join(data, "applications"))
        os.makedirs(config)
        received = os.path.join(root, "received.txt")
        recorder = shell_script(os.path.join(root, "record.sh"), f"printf '%s\\n' \"$@\" >> '{received}'\n")
        with open(os.path.join(data, "applications", "quire-soak-browser.desktop"), "w", encoding="utf-8") as f:
            f.write("[Desktop Entry]\nType=Application\nName=Quire soak browser\n"
                    f"Exec={recorder} %u\nMimeType={';'.join(HANDLED_TYPES)};\n")
        with open(os.path.join(config, "mimeapps.list"), "w", encoding="utf-8") as f:
            f.write("[Default Applications]\n" + "".join(f"{t}=quire-soak-browser.desktop\n" for t in HANDLED_TYPES))
        return {"XDG_DATA_HOME": data, "XDG_CONFIG_HOME": config}, received

    def close_popups(self, viewer, tail, main):
        """Asks the window manager to close the popups one at a time, newest
        first, until every popup of the trace so far is closed and only the
        main window is left."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            tail.poll()
            windows = viewer.windows()
            others = [w for w in windows if w != main]
            if others and others[-1] not in self.closed:
                self.display.ask_window_manager_to_close(others[-1])
                self.closed.add(others[-1])
            if windows == [main] and len(self.closed) >= len(tail.of("popup")):
                return
            if time.monotonic() > deadline:
                raise AssertionError(f"popups left open: windows {windows}, main {main}, "
                                     f"{len(self.closed)} closed of {len(tail.of('popup'))} opened")
            time.sleep(0.1)

    def wait_lines(self, path, count, timeout):
        deadline = time.monotonic() + timeout
        while True:
            lines = []
            if os.path.exists(path):
                with open(path, encoding="utf-8") as f:
                    lines = f.read().splitlines()
            if len(lines) >= count or time.monotonic() > deadline:
                return lines
            time.sleep(0.2)

    def test_ten_thousand_cycles_lose_nothing_and_do_not_grow(self):
        started = time.monotonic()
        env, received = self.recording_browser()
        server = self.serve({})
        plan = [soak_link(i) for i in range(CYCLES)]
        links = [link for link, _ in plan]
        addresses = [address for _, address in plan if address]
        book = self.make_book({
            "intro.htm": page("soak", "<p>soak</p>", SCRIPT % {
                "links": json.dumps(links), "gate": json.dumps(server.url("/gate/")), "batch": BATCH,
                "go_on": FROM_MESSAGE}),
            "popup.htm": page("popup", "<p>popup</p>"),
        })
        if SANITIZED:
            # The quarantine keeps freed memory resident, which the growth
            # check would take for a leak.
            env["ASAN_OPTIONS"] = os.environ["ASAN_OPTIONS"] + ":quarantine_size_mb=0"
        viewer = self.start_viewer(book, env=env)
        tail = TraceTail(viewer)
        main = viewer.main_window()
        self.closed = set()
        resident = {}
        for done in range(BATCH, CYCLES + 1, BATCH):
            tail.wait_caption(f"paused {done} notified {done + 1}", timeout=4 * TIMEOUT)
            self.close_popups(viewer, tail, main)
            resident[done] = resident_kib(viewer.proc.pid)
            server.pages[f"/gate/{done}"] = "go"
        self.assertExitsCleanly(viewer)
        tail.poll()
        elapsed = time.monotonic() - started

        base = file_url(book + "/intro.htm")
        expected = ([{"event": "request", "text": "", "command": "none"},
                     {"event": "request", "text": base, "command": "none"}]
                    + [{"event": "request", "text": base + link, "command": command_of(link)} for link in links]
                    + [{"event": "request", "text": base + "#app:exit@", "command": "exit"}])
        requests = tail.of("request")
        self.assertEqual(len(requests), len(expected))
        self.assertEqual(requests, expected)

        # One notification per fired link and one when the page loaded, each called.
        notifications = tail.of("notify")
        self.assertEqual(len(notifications), CYCLES + 1)
        self.assertEqual([n for n in notifications if not n["ok"]], [])

        popups = tail.of("popup")
        self.assertEqual(len(popups), sum(command_of(link) == "popup" for link in links))
        self.assertEqual({p["url"] for p in popups}, {file_url(book + "/popup.htm")})
        self.assertEqual(len(self.closed), len(popups))

        opened = tail.of("open")
        self.assertEqual(len(opened), len(addresses))
        self.assertEqual([o for o in opened if (o["how"], o["opened"]) != ("browser", True)], [])
        got = self.wait_lines(received, len(addresses), TIMEOUT)
        self.assertEqual(sorted(got), sorted(addresses))
        self.assertEqual(tail.of("message"), [])

        first, last = resident[BATCH], resident[CYCLES]
        print(f"\nsoak: {CYCLES} cycles in {elapsed:.0f} s; VmRSS (KiB) after each batch: "
              f"{list(resident.values())}; last against first {(last - first) / first:+.1%}", flush=True)
        if SANITIZED:
            # Every popup is a web view of its own; under AddressSanitizer
            # each one created and destroyed leaves about 90 KiB resident
            # (10 KiB in a bare WebKitGTK program, about 25 KiB in the debug build),
            # none of it leaked at exit. The plain build judges the growth;
            # here LeakSanitizer judges what is left at exit.
            return
        self.assertLessEqual(last, first * (1 + GROWTH_LIMIT),
                             f"resident size grew from {first} KiB to {last} KiB")


if __name__ == "__main__":
    unittest.main()
