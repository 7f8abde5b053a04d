"""Typing through an input method: ibus, and fcitx, with their Hangul
engines, on a session bus of their own, compose a word key by key; a page's field and a movie's
input field (ActionScript 2 and 3) receive the composed word once, as the
reader typed it. The movies tell what their field holds through an
FSCommand, which the page puts in its title."""

import ctypes
import ctypes.util
import os
import shutil
import struct
import subprocess
import tempfile
import time
import unittest

from test_compat import FLASH_OBJECT, PLAYER_START
from test_movies import GET_URL2, GET_VARIABLE, PLAY, action, do_action, movie, push, tag, u16
from viewer_harness import POLL, TIMEOUT, ViewerTestCase, page

# The keys of 한국 in the Hangul 2-set layout, then a space, which commits
# the last syllable and is typed after it.
HANGUK = ("g", "k", "s", "r", "n", "r", "space")

STAGE = (200, 100)


def stage_rect(width, height):
    bits = 15
    fields = "".join(format(v, f"0{bits}b") for v in (0, width * 20, 0, height * 20))
    packed = format(bits, "05b") + fields
    packed += "0" * (-len(packed) % 8)
    return int(packed, 2).to_bytes(len(packed) // 8, "big")


def as2_movie():
    """A Flash 8 movie whose stage is one bordered input field bound to the
    variable "t"; every frame after the first sends "t" to the page."""
    field = tag(37, u16(2) + stage_rect(*STAGE) + b"\x00\x08" + b"t\x00")
    place = tag(26, b"\x02" + u16(1) + u16(2))
    send = do_action(push("FSCommand:t", "t"), action(GET_VARIABLE), action(GET_URL2, b"\x00"))
    again = do_action(action(0x81, u16(1)), action(PLAY))
    return movie(8, [field + place, send, again])


def u30(value):
    out = b""
    while True:
        byte = value & 0x7F
        value >>= 7
        out += bytes([byte | (0x80 if value else 0)])
        if not value:
            return out


def abc_strings(*strings):
    return u30(len(strings) + 1) + b"".join(u30(len(v.encode())) + v.encode() for v in strings)


def as3_movie():
    """A Flash 10 movie whose document class, a Sprite, puts an input text
    field over its whole stage and sends the field's text to the page at
    each change (fscommand("t", text)), and once, empty, at the start."""
    strings = ["", "Main", "flash.display", "Sprite", "flash.text", "TextField", "type", "input", "border", "width",
               "height", "addChild", "addEventListener", "change", "report", "flash.system", "fscommand", "t",
               "target", "text"]
    s = {v: i + 1 for i, v in enumerate(strings)}
    namespaces = [("", 0x16), ("flash.display", 0x16), ("flash.text", 0x16), ("flash.system", 0x16)]
    n = {name: i + 1 for i, (name, _) in enumerate(namespaces)}
    qnames = [("", "Main"), ("flash.display", "Sprite"), ("flash.text", "TextField"), ("", "type"), ("", "border"),
              ("", "width"), ("", "height"), ("", "addChild"), ("", "addEventListener"), ("", "report"),
              ("flash.system", "fscommand"), ("", "target"), ("", "text")]
    m = {name: i + 1 for i, (_, name) in enumerate(qnames)}
    pool = (u30(1) + u30(1) + u30(1) + abc_strings(*strings)
            + u30(len(namespaces) + 1) + b"".join(bytes([kind]) + u30(s[name]) for name, kind in namespaces)
            + u30(1)
            + u30(len(qnames) + 1) + b"".join(b"\x07" + u30(n[ns]) + u30(s[name]) for ns, name in qnames))
    # getlocal0 D0, getlocal1 D1, setlocal1 D5, pushscope 30, constructsuper 49,
    # findpropstrict 5D, constructprop 4A, pushstring 2C, setproperty 61,
    # pushtrue 26, pushshort 25, callpropvoid 4F, getproperty 66,
    # returnvoid 47, getlex 60, newclass 58, initproperty 68,
    # getscopeobject 65.
    def code(*parts):
        return b"".join(bytes([p]) if isinstance(p, int) else p for p in parts)
    construct = code(
        0xD0, 0x30, 0xD0, 0x49, u30(0),
        0x5D, u30(m["TextField"]), 0x4A, u30(m["TextField"]), u30(0), 0xD5,
        0xD1, 0x2C, u30(s["input"]), 0x61, u30(m["type"]),
        0xD1, 0x26, 0x61, u30(m["border"]),
        0xD1, 0x25, u30(STAGE[0]), 0x61, u30(m["width"]),
        0xD1, 0x25, u30(STAGE[1]), 0x61, u30(m["height"]),
        0xD0, 0xD1, 0x4F, u30(m["addChild"]), u30(1),
        0xD1, 0x2C, u30(s["change"]), 0xD0, 0x66, u30(m["report"]), 0x4F, u30(m["addEventListener"]), u30(2),
        0x5D, u30(m["fscommand"]), 0x2C, u30(s["t"]), 0x2C, u30(s[""]), 0x4F, u30(m["fscommand"]), u30(2),
        0x47)
    class_init = code(0xD0, 0x30, 0x47)
    report = code(0xD0, 0x30, 0x5D, u30(m["fscommand"]), 0x2C, u30(s["t"]),
                  0xD1, 0x66, u30(m["target"]), 0x66, u30(m["text"]), 0x4F, u30(m["fscommand"]), u30(2), 0x47)
    script_init = code(0xD0, 0x30, 0x65, u30(0), 0x60, u30(m["Sprite"]), 0x58, u30(0), 0x68, u30(m["Main"]), 0x47)
    # (parameter count, code, locals)
    methods = [(0, construct, 2), (0, class_init, 1), (1, report, 2), (0, script_init, 1)]
    method_infos = u30(len(methods)) + b"".join(u30(count) + u30(0) + u30(0) * count + u30(0) + b"\x00"
                                                for count, _, _ in methods)
    instance = (u30(m["Main"]) + u30(m["Sprite"]) + b"\x01" + u30(0) + u30(0)
                + u30(1) + u30(m["report"]) + b"\x01" + u30(0) + u30(2))
    classes = u30(1) + instance + u30(1) + u30(0)
    scripts = u30(1) + u30(3) + u30(1) + u30(m["Main"]) + b"\x04" + u30(1) + u30(0)
    bodies = u30(len(methods)) + b"".join(u30(i) + u30(8) + u30(local_count) + u30(0) + u30(4)
                                          + u30(len(body)) + body + u30(0) + u30(0)
                                          for i, (_, body, local_count) in enumerate(methods))
    abc = u16(16) + u16(46) + pool + method_infos + u30(0) + classes + scripts + bodies
    # The movie's attributes (ActionScript 3) come first among its tags.
    tags = (tag(69, b"\x08\x00\x00\x00") + tag(82, b"\x00\x00\x00\x00" + b"\x00" + abc)
            + tag(76, u16(1) + u16(0) + b"Main\x00") + tag(1) + tag(0))
    body = stage_rect(*STAGE) + u16(12 << 8) + u16(1) + tags
    return b"FWS" + bytes([10]) + struct.pack("<I", 8 + len(body)) + body


# The page: a field of its own at the top, which writes what it holds into
# the title, and the movie below it, whose FSCommands do the same.
PAGE = page("loading", """
<input id="field" style="position: absolute; left: 10px; top: 10px; width: 300px"
       oninput="document.title = 'page [' + this.value + ']'">
<div style="position: absolute; left: 10px; top: 60px; width: 400px; height: 200px">
""" + FLASH_OBJECT.format(name="m", src="movie.swf") + "</div>", """
function m_DoFSCommand(command, args) {
  document.title = 'movie [' + (args === 'undefined' ? '' : args) + ']';
}
""")

# Where the page's field and the movie lie in the window.
PAGE_FIELD = (60, 20)
MOVIE_FIELD = (150, 150)

# The colour of the box that shows a composition over a movie.
PREEDIT_BORDER = "4A90D9"


def stop_key_repeat(display):
    """Turns the X server's key repeat off: on a loaded machine a key
    that xdotool holds a little long would repeat into the composition."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    for name in ("XAutoRepeatOff", "XFlush", "XCloseDisplay"):
        getattr(x11, name).argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.name.encode())
    if not connection:
        raise AssertionError(f"cannot open display {display.name}")
    x11.XAutoRepeatOff(connection)
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)


def wait_until(what, check):
    """Polls `check` until it gives a true value, which it returns."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"{what} within {TIMEOUT:.0f} s")
        time.sleep(POLL)


class InputMethod:
    """A session bus, and an input method's daemon on it for one display,
    with a private configuration in which its Hangul engine starts in Hangul
    mode."""

    def __init__(self, display):
        self.home = tempfile.mkdtemp(prefix="quire-e2e-im-")
        self.config = os.path.join(self.home, ".config")
        self.env = display.env(HOME=self.home, XDG_CONFIG_HOME=self.config,
                               XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=self.env,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                    start_new_session=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus.stdout.readline().strip()
        self.daemon = None

    def write_config(self, relative, text):
        path = os.path.join(self.config, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def start_daemon(self, args, env):
        self.daemon = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                       start_new_session=True)

    def wait_started(self, what, check):
        """Waits for the daemon as wait_until does; stops everything if it
        does not come."""
        try:
            return wait_until(what, check)
        except BaseException:
            self.stop()
            raise

    def query(self, *args):
        """The output of one of the input method's tools, if it succeeded."""
        result = subprocess.run(args, env=self.env, capture_output=True, text=True)
        return result.stdout.strip() if result.returncode == 0 else ""

    def use(self, engine):
        """Makes `engine` the one the focused field types with."""
        wait_until(f"the input method did not take the engine {engine}",
                   lambda: self.select(engine) or self.current() == engine)

    def stop(self):
        for proc in (self.daemon, self.bus):
            if proc is not None and proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        self.bus.stdout.close()
        shutil.rmtree(self.home, ignore_errors=True)


class Ibus(InputMethod):

    def __init__(self, display):
        super().__init__(display)
        self.write_config("glib-2.0/settings/keyfile",
                          "[org/freedesktop/ibus/engine/hangul]\ninitial-input-mode='hangul'\n")
        self.start_daemon(["ibus-daemon", "--panel=disable", "--config=/usr/libexec/ibus-memconf"],
                          dict(self.env, GSETTINGS_BACKEND="keyfile"))
        self.address = self.wait_started("ibus-daemon did not start", self.bus_address)

    def bus_address(self):
        """The daemon's own bus, once it is there."""
        address = self.query("ibus", "address")
        return address if address.startswith("unix:") else ""

    def viewer_env(self):
        return {"GTK_IM_MODULE": "ibus", "IBUS_ADDRESS": self.address,
                "DBUS_SESSION_BUS_ADDRESS": self.env["DBUS_SESSION_BUS_ADDRESS"]}

    def select(self, engine):
        self.query("ibus", "engine", engine)

    def current(self):
        return self.query("ibus", "engine")


class Fcitx(InputMethod):

    def __init__(self, display):
        super().__init__(display)
        self.write_config("fcitx5/profile", "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=hangul\n\n"
                          "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n[Groups/0/Items/1]\nName=hangul\n"
                          "Layout=\n\n[GroupOrder]\n0=Default\n")
        self.start_daemon(["fcitx5"], self.env)
        # Its state (0 while no field has the focus) once it answers.
        self.wait_started("fcitx5 did not start", lambda: self.query("fcitx5-remote"))

    def viewer_env(self):
        return {"GTK_IM_MODULE": "fcitx", "DBUS_SESSION_BUS_ADDRESS": self.env["DBUS_SESSION_BUS_ADDRESS"]}

    def select(self, engine):
        self.query("fcitx5-remote", "-s", engine)

    def current(self):
        return self.query("fcitx5-remote", "-n")


class InputMethodTestCase(ViewerTestCase):
    """A display with `method`, an InputMethod, running on it."""

    method = None

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            stop_key_repeat(cls.display)
            cls.input_method = cls.method(cls.display)
        except BaseException:
            super().tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.input_method.stop()
        super().tearDownClass()

    def open_page(self, swf):
        """The viewer on the page with `swf` as its movie, once the movie
        plays."""
        root = self.make_book({"intro.htm": PAGE})
        with open(os.path.join(root, "movie.swf"), "wb") as f:
            f.write(swf)
        viewer = self.start_viewer(root, env=self.input_method.viewer_env())
        viewer.wait_for("caption", text="movie []", timeout=PLAYER_START)
        return viewer

    def type_into(self, viewer, place, engine, keys, layout=("us",)):
        viewer.click(*place)
        self.input_method.use(engine)
        subprocess.run(["setxkbmap", *layout], env=self.display.env(), check=True)
        self.addCleanup(subprocess.run, ["setxkbmap", "us"], env=self.display.env())
        viewer.key(*keys)

    def check_typing(self, cases):
        """Types each case into a new viewer and checks what the field then
        holds."""
        for where, swf, place, engine, keys, layout, expected in cases:
            with self.subTest(where=where, movie=swf.__name__, keys=keys):
                viewer = self.open_page(swf())
                after = viewer.mark()
                self.type_into(viewer, place, engine, keys, layout)
                # The field holds the word; no step of a composition was
                # typed into the movie's before or after (a page's field
                # holds each step while it is composed, as it should).
                caption = f"{where} [{expected}]"
                viewer.wait_for("caption", text=caption, after=after)
                time.sleep(1)
                captions = [e["text"] for e in viewer.events()[after:]
                            if e["event"] == "caption" and e["text"].startswith(where)]
                self.assertEqual(captions[-1], caption, viewer.report())
                if where == "movie":
                    self.assertTrue(all(expected.startswith(c[len(where) + 2:-1]) for c in captions), captions)
                viewer.stop()


class IbusTest(InputMethodTestCase):

    method = Ibus

    def test_a_word_reaches_a_field_as_it_was_composed(self):
        # (what is typed into, the page's movie, which field, engine, keys,
        # keyboard layout, what the field then holds)
        cases = [
            ("page", as2_movie, PAGE_FIELD, "hangul", HANGUK, ("us",), "한국 "),
            ("movie", as2_movie, MOVIE_FIELD, "hangul", HANGUK, ("us",), "한국 "),
            ("movie", as3_movie, MOVIE_FIELD, "hangul", HANGUK, ("us",), "한국 "),
            # Backspace takes back the last jamo of the composition, not the
            # field's text: 한, then 하, then 학.
            ("movie", as2_movie, MOVIE_FIELD, "hangul", ("g", "k", "s", "BackSpace", "r", "space"), ("us",), "학 "),
            # Latin keys reach the movie as keys, an accented letter composed
            # through a dead key as one letter.
            ("movie", as2_movie, MOVIE_FIELD, "xkb:us:intl:eng", ("a", "dead_acute", "e", "b"),
             ("us", "-variant", "intl"), "aéb"),
        ]
        self.check_typing(cases)

    def test_a_composition_shows_over_the_movie_until_it_is_committed(self):
        viewer = self.open_page(as2_movie())
        left, top, _, _ = viewer.page_geometry()
        self.type_into(viewer, MOVIE_FIELD, "hangul", ("g", "k", "s"))
        # The box lies below the point pressed, over the movie.
        region = (left + MOVIE_FIELD[0] - 10, top + MOVIE_FIELD[1] - 10, 200, 60)
        self.assertTrue(self.wait_region(region, PREEDIT_BORDER, True), "no composition box over the movie")
        after = viewer.mark()
        viewer.key("space")
        viewer.wait_for("caption", text="movie [한 ]", after=after)
        self.assertTrue(self.wait_region(region, PREEDIT_BORDER, False), "the composition box stayed")

    def wait_region(self, region, colour, present):
        """Screenshots of `region` (x, y, width, height) until one has a
        pixel of `colour` (hex RGB), or none if not `present`; whether one
        came in time."""
        x, y, width, height = region
        deadline = time.monotonic() + TIMEOUT
        while True:
            shot = self.display.screenshot(os.path.join(self.tmp, "screen.png"))
            out = subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8",
                                  "-unique-colors", "txt:-"], capture_output=True, text=True, check=True).stdout
            if (f"#{colour}" in out.upper()) == present:
                return True
            if time.monotonic() > deadline:
                return False
            time.sleep(0.2)



class FcitxTest(InputMethodTestCase):

    method = Fcitx

    def test_a_word_reaches_a_field_as_it_was_composed(self):
        self.check_typing([
            ("page", as2_movie, PAGE_FIELD, "hangul", HANGUK, ("us",), "한국 "),
            ("movie", as2_movie, MOVIE_FIELD, "hangul", HANGUK, ("us",), "한국 "),
            ("movie", as2_movie, MOVIE_FIELD, "hangul", ("g", "k", "s", "BackSpace", "r", "space"), ("us",), "학 "),
        ])


if __name__ == "__main__":
    unittest.main()
