"""Runs the real quire-viewer under Xvfb with a window manager.

One X server and one openbox per test class; one viewer per test, with a
private home, its trace in a temporary file and its stderr kept for failure
messages. Every wait is bounded: a test that waits for an event that never
comes fails with the trace so far instead of hanging.
"""

import ctypes
import ctypes.util
import http.server
import json
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zlib

# WebKit needs a second or three to start; a sanitizer build on a loaded
# machine much more.
TIMEOUT = float(os.environ.get("QUIRE_E2E_TIMEOUT", "30"))
POLL = 0.05
SCREEN = (1280, 800)

# The Flash player's own script, not a page's: a page of a book cannot throw
# a WebAssembly trap. A trap of the engine ("RuntimeError: ...") or a panic of
# the player's (its code found a fault, "panicked at") leaves the movie blank
# or on the player's panel, as a reader would see it.
PLAYER_FAILURE = re.compile(r"/ruffle/core\.ruffle\.[0-9a-f]+\.js:\d+:\d+: CONSOLE JS ERROR "
                            r"((?:RuntimeError: |Error: panicked at ).*)")


def viewer_binary():
    path = os.environ.get("QUIRE_VIEWER")
    if not path or not os.access(path, os.X_OK):
        raise AssertionError(f"QUIRE_VIEWER={path} is not an executable")
    return path


def file_url(path):
    """The form of a book path that the trace speaks of."""
    return "file://" + path


def page(title, body="", script="", head=""):
    """A small UTF-8 page; `script` goes into the head."""
    script_tag = f"<script>\n{script}\n</script>\n" if script else ""
    return (
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
        f"<title>{title}</title>\n{head}{script_tag}</head>\n"
        f"<body>\n{body}\n</body>\n</html>\n"
    )


def png(width=4, height=4, rgb=(255, 0, 0)):
    """A tiny solid PNG, so fixtures need no binary files."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    row = b"\x00" + bytes(rgb) * width
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(row * height))
            + chunk(b"IEND", b""))


def write_tree(root, files):
    """Writes {relative path: str or bytes} under root."""
    for relative, content in files.items():
        path = os.path.join(root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        mode = "wb" if isinstance(content, bytes) else "w"
        with open(path, mode, **({} if mode == "wb" else {"encoding": "utf-8"})) as f:
            f.write(content)
    return root


def _run(args, env, timeout=TIMEOUT, check=True):
    result = subprocess.run(args, env=env, capture_output=True, text=True, timeout=timeout)
    if check and result.returncode != 0:
        raise AssertionError(f"{' '.join(args)} failed ({result.returncode}): {result.stderr.strip()}")
    return result


class AccessibilityBus:
    """A private accessibility bus, as a desktop session has one: at-spi's
    own D-Bus daemon, whose registry (started on it when first asked) lists
    the programs that joined it. A screen reader finds them there."""

    # Debian's GObject bindings of AT-SPI are built for the system's Python,
    # which may not be the one that runs the tests.
    PYTHON = "/usr/bin/python3"
    CONFIG = "/usr/share/defaults/at-spi2/accessibility.conf"
    READER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_tree.py")

    def __init__(self, display):
        self.display = display
        self.folder = tempfile.mkdtemp(prefix="quire-e2e-a11y-")
        self.address = "unix:path=" + os.path.join(self.folder, "bus")
        self.daemon = None

    def start(self):
        # The registry, started by the bus, reaches the bus by this address.
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--config-file", self.CONFIG, "--address", self.address, "--nofork"],
            env=self.display.env(AT_SPI_BUS_ADDRESS=self.address), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, start_new_session=True)
        deadline = time.monotonic() + TIMEOUT
        while not os.path.exists(os.path.join(self.folder, "bus")):
            if time.monotonic() > deadline or self.daemon.poll() is not None:
                raise AssertionError("the accessibility bus did not start")
            time.sleep(POLL)

    def env(self):
        """What a program needs to join the bus."""
        return {"AT_SPI_BUS_ADDRESS": self.address}

    def tree(self, pid):
        """The accessible objects of the program of `pid`, as a screen reader
        finds them (atspi_tree.py); None while it has not joined."""
        result = _run([self.PYTHON, self.READER, str(pid)], self.display.env(**self.env()), check=False)
        if result.returncode != 0:
            raise AssertionError(f"reading the accessibility bus failed: {result.stderr.strip()}")
        return json.loads(result.stdout)

    def stop(self):
        _end(self.daemon)
        shutil.rmtree(self.folder, ignore_errors=True)


def accessibles(tree, role=None, name=None):
    """Every object of `tree` (depth first) with that role and name."""
    found = []
    stack = [tree] if tree else []
    while stack:
        item = stack.pop(0)
        if (role is None or item["role"] == role) and (name is None or item["name"] == name):
            found.append(item)
        stack[0:0] = item["children"]
    return found


class Display:
    """An Xvfb server with openbox on it."""

    def __init__(self, size=SCREEN):
        self.size = size
        self.xvfb = None
        self.wm = None
        self.name = None
        self.home = tempfile.mkdtemp(prefix="quire-e2e-wm-")

    def start(self):
        read_end, write_end = os.pipe()
        try:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                start_new_session=True)
            os.close(write_end)
            write_end = None
            number = b""
            deadline = time.monotonic() + TIMEOUT
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    raise AssertionError("Xvfb did not report its display")
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise AssertionError("Xvfb ended before it reported its display")
                number += chunk
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        self.name = ":" + number.decode().strip()

        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True)
        # The window manager is ready once it has announced itself on the root.
        deadline = time.monotonic() + TIMEOUT
        while "window id #" not in self.xprop_root("_NET_SUPPORTING_WM_CHECK"):
            if time.monotonic() > deadline or self.wm.poll() is not None:
                raise AssertionError("openbox did not start")
            time.sleep(POLL)

    def env(self, **extra):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": self.name,
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "LANG": "C.UTF-8",
            # No accessibility bus but where a test asks for one
            # (AccessibilityBus); GTK would look for one on D-Bus.
            "NO_AT_BRIDGE": "1",
        }
        # A sanitizer build reads its options from the test's environment;
        # other builds ignore them.
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        env.update(extra)
        return env

    def xprop_root(self, prop):
        return _run(["xprop", "-root", "-notype", prop], self.env(), check=False).stdout

    def client_windows(self):
        """Windows that the window manager manages, oldest first."""
        return [int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", self.xprop_root("_NET_CLIENT_LIST"))]

    def window_pid(self, window):
        out = _run(["xprop", "-id", str(window), "-notype", "_NET_WM_PID"], self.env(), check=False).stdout
        m = re.search(r"=\s*(\d+)", out)
        return int(m.group(1)) if m else None

    def window_name(self, window):
        return _run(["xdotool", "getwindowname", str(window)], self.env(), check=False).stdout.rstrip("\n")

    def window_class(self, window):
        """WM_CLASS as [instance, class]."""
        out = _run(["xprop", "-id", str(window), "-notype", "WM_CLASS"], self.env(), check=False).stdout
        return re.findall(r'"([^"]*)"', out)

    def is_viewable(self, window):
        out = _run(["xwininfo", "-id", str(window)], self.env(), check=False).stdout
        return "IsViewable" in out

    def window_state(self, window):
        return _run(["xprop", "-id", str(window), "-notype", "_NET_WM_STATE"], self.env(), check=False).stdout

    def window_geometry(self, window):
        """(x, y, width, height) of the window's client area on the screen."""
        out = _run(["xwininfo", "-id", str(window)], self.env()).stdout
        value = {key: int(re.search(rf"{key}:\s*(-?\d+)", out).group(1))
                 for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
        return (value["Absolute upper-left X"], value["Absolute upper-left Y"], value["Width"], value["Height"])

    def ask_window_manager_to_close(self, window):
        """Sends _NET_CLOSE_WINDOW, as a task bar does; openbox then asks the
        client to close with WM_DELETE_WINDOW. Unlike Alt+F4 this does not
        depend on which window has the focus."""
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

        display = x11.XOpenDisplay(self.name.encode())
        if not display:
            raise AssertionError(f"cannot open display {self.name}")
        try:
            event = Event()
            event.xclient.type = 33  # ClientMessage
            event.xclient.window = window
            event.xclient.message_type = x11.XInternAtom(display, b"_NET_CLOSE_WINDOW", False)
            event.xclient.format = 32
            event.xclient.data[0] = 0  # CurrentTime
            event.xclient.data[1] = 2  # from a pager or task bar
            substructure_redirect_and_notify = (1 << 20) | (1 << 19)
            if not x11.XSendEvent(display, x11.XDefaultRootWindow(display), False,
                                  substructure_redirect_and_notify, ctypes.byref(event)):
                raise AssertionError("XSendEvent failed")
            x11.XFlush(display)
        finally:
            x11.XCloseDisplay(display)

    def xdotool(self, *args):
        return _run(["xdotool", *map(str, args)], self.env()).stdout

    def screenshot(self, path):
        _run(["import", "-window", "root", path], self.env())
        return path

    def wait_for_pixel(self, path, x, y, rgb, timeout=TIMEOUT):
        """Screenshots until the pixel has the colour (the first paint comes
        after the document event); returns the last screenshot."""
        deadline = time.monotonic() + timeout
        while self.pixel(self.screenshot(path), x, y) != rgb and time.monotonic() < deadline:
            time.sleep(0.2)
        return path

    @staticmethod
    def pixel(image, x, y):
        """(r, g, b) of one pixel of a screenshot."""
        out = _run(["convert", image, "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"], os.environ.copy()).stdout
        m = re.search(r"#([0-9A-Fa-f]{6})", out)
        if not m:
            raise AssertionError(f"no pixel at {x},{y} in {image}: {out}")
        return tuple(bytes.fromhex(m.group(1)))

    def stop(self):
        for proc in (self.wm, self.xvfb):
            _end(proc)
        shutil.rmtree(self.home, ignore_errors=True)


def _end(proc):
    if proc is None or proc.poll() is not None:
        return
    # Each helper runs in its own session: its group holds whatever it
    # started (WebKit's web and network processes) and nothing else.
    for sig, wait in ((signal.SIGTERM, 3), (signal.SIGKILL, 5)):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        try:
            proc.wait(wait)
            return
        except subprocess.TimeoutExpired:
            pass


class Viewer:
    """One running viewer and its trace."""

    def __init__(self, display, args, env, workdir, program=None):
        self.display = display
        self.trace_path = os.path.join(workdir, "trace.jsonl")
        self.stderr_path = os.path.join(workdir, "viewer.stderr")
        self._stderr = open(self.stderr_path, "wb")
        self.proc = subprocess.Popen([program or viewer_binary(), "--trace", self.trace_path, *args], env=env,
                                     cwd=workdir, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=self._stderr, start_new_session=True)
        self._main_window = None
        self._stopping = False
        # A test that makes the player fail on purpose says so.
        self.player_may_fail = False

    # The trace.

    def events(self, kind=None):
        try:
            with open(self.trace_path, encoding="utf-8") as f:
                text = f.read()
        except FileNotFoundError:
            return []
        # A line is whole once its newline is there.
        lines = text.split("\n")[:-1]
        events = [json.loads(line) for line in lines if line]
        return [e for e in events if kind is None or e["event"] == kind]

    def mark(self):
        """A position in the trace; waits given it look only at later events."""
        return len(self.events())

    def wait_for_event(self, predicate, timeout=TIMEOUT, after=0, what="the expected event"):
        deadline = time.monotonic() + timeout
        while True:
            for event in self.events()[after:]:
                if predicate(event):
                    return event
            if time.monotonic() > deadline:
                raise AssertionError(f"no {what} within {timeout:.0f} s\n{self.report()}")
            if self.proc.poll() is not None:
                # The file is complete once the process has gone.
                for event in self.events()[after:]:
                    if predicate(event):
                        return event
                raise AssertionError(f"viewer ended ({self.ending()}) without {what}\n{self.report()}")
            time.sleep(POLL)

    def wait_for(self, kind, timeout=TIMEOUT, after=0, **fields):
        """The first `kind` event after `after` whose fields hold these values."""
        def matches(event):
            return event["event"] == kind and all(event.get(k) == v for k, v in fields.items())
        return self.wait_for_event(matches, timeout, after, what=f"{kind} event with {fields}")

    def wait_exit(self, timeout=TIMEOUT):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"viewer still running after {timeout:.0f} s\n{self.report()}") from None

    def ending(self):
        code = self.proc.returncode
        if code is None or code >= 0:
            return f"exit code {code}"
        name = signal.Signals(-code).name
        return f"{name}, not sent by the harness" if not self._stopping else name

    def alive(self):
        return self.proc.poll() is None

    def stderr(self):
        with open(self.stderr_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def report(self):
        trace = "\n".join(json.dumps(e, ensure_ascii=False) for e in self.events()) or "(empty)"
        return f"--- trace\n{trace}\n--- stderr (end)\n{self.stderr()[-6000:]}"

    # Windows.

    def windows(self):
        return [w for w in self.display.client_windows() if self.display.window_pid(w) == self.proc.pid]

    def main_window(self, timeout=TIMEOUT):
        if self._main_window is None:
            self._main_window = self._wait_window(lambda w: True, timeout, "main window")
        return self._main_window

    def wait_message_box(self, timeout=TIMEOUT, caption=None):
        """A further window of the viewer captioned with the book name (or
        with `caption`)."""
        book_name = caption or self.wait_for("start")["book_name"]
        main = self.main_window()
        # A box just closed may linger in the window manager's list a moment.
        return self._wait_window(
            lambda w: w != main and self.display.window_name(w) == book_name and self.display.is_viewable(w),
            timeout, "message box")

    def answer_message_box(self, key="Return", timeout=TIMEOUT):
        """Waits for a message box, presses `key` in it, and returns the traced message."""
        after = self.mark()
        box = self.wait_message_box(timeout)
        self.key(key, window=box)
        return self.wait_for("message", timeout, after=after)

    def _wait_window(self, accept, timeout, what):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for w in self.windows():
                if accept(w):
                    return w
            if not self.alive():
                break
            time.sleep(POLL)
        raise AssertionError(f"no {what} of the viewer\n{self.report()}")

    def activate(self, window=None):
        window = window or self.main_window()
        self.display.xdotool("windowactivate", "--sync", window)
        return window

    def key(self, *keys, window=None):
        """Real key presses (XTEST) into the focused viewer window."""
        self.activate(window)
        self.display.xdotool("key", "--clearmodifiers", "--delay", "30", *keys)

    def client_area(self, window=None):
        """(x, y, width, height) of what the window shows below its title
        bar, in the window's coordinates: the main window's header bar, as
        the viewer last traced it, lies above its page; other windows have
        the window manager's title bar."""
        window = window or self.main_window()
        _, _, width, height = self.display.window_geometry(window)
        if window != self.main_window():
            return (0, 0, width, height)
        bars = self.events("header-bar")
        return tuple(bars[-1]["client_area"]) if bars else (0, 0, width, height)

    def page_geometry(self, window=None):
        """(x, y, width, height) on the screen of what the window shows below
        its title bar: where its page lies, as window_geometry gave it for a
        window without a header bar."""
        window = window or self.main_window()
        x, y, _, _ = self.display.window_geometry(window)
        left, top, width, height = self.client_area(window)
        return (x + left, y + top, width, height)

    def at(self, x, y, window=None):
        """xdotool's arguments that move the pointer to (x, y) of the
        window's page."""
        window = window or self.main_window()
        left, top, _, _ = self.client_area(window)
        return ["mousemove", "--window", window, left + x, top + y]

    def click(self, x=None, y=None, window=None):
        """A real click at (x, y) of the window's page, by default in its middle."""
        window = self.activate(window)
        _, _, width, height = self.client_area(window)
        self.display.xdotool(*self.at(width // 2 if x is None else x, height // 2 if y is None else y, window),
                             "click", "1")

    def header_bar(self, **fields):
        """The main window's header bar as last traced, once it has `fields`."""
        return self.wait_for("header-bar", **fields) if fields else self.events("header-bar")[-1]

    def click_bar(self, command):
        """A real click on the header bar's button of `command`, where it is now."""
        window = self.activate()
        button = next(b for b in self.header_bar()["buttons"] if b["command"] == command)
        self.display.xdotool("mousemove", "--window", window, button["x"] + button["width"] // 2,
                             button["y"] + button["height"] // 2, "click", "1")

    def close_by_window_manager(self):
        self.display.ask_window_manager_to_close(self.main_window())

    def stop(self):
        self._stopping = True
        _end(self.proc)
        self._stderr.close()


class LoopbackServer:
    """A web server on 127.0.0.1 that serves fixed pages and notes every request."""

    def __init__(self, pages):
        self.pages = pages
        self.requests = []
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                server.requests.append(self.path)
                body = server.pages.get(self.path.split("?")[0])
                self.send_response(200 if body is not None else 404)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                # Book pages may ask it from their own origin.
                self.send_header("Access-Control-Allow-Origin", "*")
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                self.wfile.write((body or "").encode("utf-8"))

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path):
        return f"http://127.0.0.1:{self.httpd.server_address[1]}{path}"

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join(5)


class ViewerTestCase(unittest.TestCase):
    """A display per class, a temporary folder and at most one viewer per test."""

    display = None
    # The display's size; a class may ask for another.
    SCREEN_SIZE = SCREEN
    # Whether the viewer fits the books' fixed-size pages to its window, as
    # it does for a reader who chose nothing. Tests of other things keep the
    # page where its author put it, as a reader who chose 100 % sees it.
    FIT_PAGES = False
    # Whether the viewers join an accessibility bus, where the tests read
    # them as a screen reader does (self.accessibility). Other tests run
    # without one, at the pace of a desktop without a screen reader.
    ACCESSIBILITY = False
    accessibility = None

    @classmethod
    def setUpClass(cls):
        viewer_binary()
        cls.display = Display(cls.SCREEN_SIZE)
        try:
            cls.display.start()
            if cls.ACCESSIBILITY:
                cls.accessibility = AccessibilityBus(cls.display)
                cls.accessibility.start()
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        if cls.accessibility:
            cls.accessibility.stop()
        if cls.display:
            cls.display.stop()

    def wait_for_accessible(self, viewer, role, name, timeout=TIMEOUT):
        """The viewer's objects of that role and name once it shows one, and
        the whole tree they were found in."""
        deadline = time.monotonic() + timeout
        while True:
            tree = self.accessibility.tree(viewer.proc.pid)
            found = accessibles(tree, role, name)
            if found:
                return found, tree
            if time.monotonic() > deadline:
                raise AssertionError(f"no accessible {role} {name!r} within {timeout:.0f} s\n"
                                     f"{json.dumps(tree, ensure_ascii=False)[:4000]}\n{viewer.report()}")
            time.sleep(0.2)

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="quire-e2e-")
        self.addCleanup(shutil.rmtree, self.tmp, True)

    def serve(self, pages):
        server = LoopbackServer(pages)
        self.addCleanup(server.stop)
        return server

    def make_book(self, files, folder="book"):
        return write_tree(os.path.join(self.tmp, folder), files)

    def start_viewer(self, book, *options, env=None, program=None):
        """Starts the viewer on BOOK (a folder or a file in it; None: no book).
        `program` is another viewer than QUIRE_VIEWER, such as an installed one."""
        workdir = tempfile.mkdtemp(prefix="run-", dir=self.tmp)
        # A home of its own, so no cache or storage carries over between tests.
        home = os.path.join(workdir, "home")
        os.makedirs(home)
        private = {"HOME": home,
                   "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                   "XDG_CACHE_HOME": os.path.join(home, ".cache"),
                   "XDG_DATA_HOME": os.path.join(home, ".local", "share")}
        environment = self.display.env(**{**private, **(env or {})})
        if self.accessibility:
            del environment["NO_AT_BRIDGE"]
            environment.update(self.accessibility.env())
        if book is not None and not self.FIT_PAGES:
            self._choose_actual_size(environment["XDG_CONFIG_HOME"], book)
        viewer = Viewer(self.display, [*options, *([] if book is None else [book])], environment, workdir, program)
        # After the viewer has stopped, so that its console is complete.
        self.addCleanup(self._check_player, viewer)
        self.addCleanup(viewer.stop)
        return viewer

    @staticmethod
    def _choose_actual_size(config, book):
        """The reader's choice of 100 % for the book's folder, kept as the
        viewer keeps it, unless a choice is kept already."""
        folder = book if os.path.isdir(book) else os.path.dirname(book)
        path = os.path.join(config, "quire-viewer", "zoom.json")
        try:
            with open(path, encoding="utf-8") as f:
                choices = json.load(f)
        except (OSError, ValueError):
            choices = {}
        choices.setdefault(folder.rstrip("/") + "/", 100)
        os.makedirs(os.path.dirname(path), mode=0o700, exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(choices, f)

    def _check_player(self, viewer):
        """A test whose movie's player trapped or panicked and was not taken
        over by a new one fails, whatever else it saw: the reader would have
        met a blank or broken movie. A movie a new player took over is what
        the reader would not notice: logged, not failed."""
        failures = PLAYER_FAILURE.findall(viewer.stderr())
        outcomes = [event for event in viewer.events("movie") if "recovered" in event]
        for event in outcomes:
            if event["recovered"]:
                print(f"{self.id()}: the Flash player failed and a new one took the movie over: "
                      f"{event['file']}: {event['error']}", file=sys.stderr)
        if viewer.player_may_fail:
            return
        lost = [event for event in outcomes if not event["recovered"]]
        if lost:
            self.fail(f"the Flash player failed twice: {lost[0]['file']}: {lost[0]['error']}\n{viewer.report()}")
        if failures and not outcomes:
            self.fail(f"the Flash player failed: {failures[0]}\n{viewer.report()}")

    def assertExitsCleanly(self, viewer, timeout=TIMEOUT):
        code = viewer.wait_exit(timeout)
        self.assertEqual(code, 0, viewer.report())
        self.assertEqual(viewer.events("exit")[-1:], [{"event": "exit", "code": 0}], viewer.report())
