"""Popups: windows of the viewer at a requested place, size, caption and
frame, closed one by one; new windows of pages; Flash movies everywhere."""

import json
import os
import re
import struct
import subprocess
import time
import unittest

from viewer_harness import POLL, TIMEOUT, ViewerTestCase, file_url, page

# Where a window's frame lies is up to the toolkit, which has to guess the
# window manager's decorations before the window is mapped: openbox gives a
# fixed frame a 1 px bottom edge and a sizing one a 5 px handle, so a frame
# may come out that much off the requested size. Far less than the 20 px
# title bar, so a popup whose client area got the requested size still fails.
SIZE_SLACK = 6
PLACE_SLACK = 2

GREEN = (0x20, 0xC0, 0x40)
ORANGE = (0xE0, 0x70, 0x10)


def solid_page(title, rgb):
    return page(title, "", head="<style>html, body { margin: 0; height: 100%%; background: #%02x%02x%02x; }</style>\n"
                % rgb)


def swf(rgb, width=550, height=400, get_url=None):
    """An uncompressed movie of one frame that paints its stage in `rgb`;
    with `get_url` = (url, target), the frame first calls getURL."""
    bits = 15
    fields = "".join(format(v, f"0{bits}b") for v in (0, width * 20, 0, height * 20))
    packed = format(bits, "05b") + fields
    packed += "0" * (-len(packed) % 8)
    rect = int(packed, 2).to_bytes(len(packed) // 8, "big")

    def tag(code, body=b""):
        return struct.pack("<H", (code << 6) | len(body)) + body

    actions = b""
    if get_url:
        strings = b"".join(text.encode("utf-8") + b"\x00" for text in get_url)
        actions = tag(12, b"\x83" + struct.pack("<H", len(strings)) + strings + b"\x00")
    body = rect + b"\x00\x18" + struct.pack("<H", 1) + tag(9, bytes(rgb)) + actions + tag(1) + tag(0)
    return b"FWS\x0a" + struct.pack("<I", 8 + len(body)) + body


def sequence_keys(sequences):
    """A page script: each key follows its list of links one after another,
    since a page can be driven by keys only until a popup opens."""
    return ("var sequences = " + json.dumps(sequences, ensure_ascii=False) + ";\n"
            "document.onkeydown = function (e) {\n"
            "  var links = sequences[e.key];\n"
            "  if (!links) return;\n"
            "  var next = 0;\n"
            "  (function step() {\n"
            "    location.href = links[next++];\n"
            "    if (next < links.length) setTimeout(step, 300);\n"
            "  })();\n"
            "};\n"
            "window.onload = function () { document.title = 'ready'; };")


# Once loaded, a page tells through its title what a missing movie would
# depend on: whether the page is shown, whether it gets animation frames, and
# how far each of the player's elements got.
PLAYER_STATE = """
window.addEventListener('load', function () {
  var frames = 0, last = '';
  (function count() { frames++; requestAnimationFrame(count); })();
  setInterval(function () {
    var players = Array.prototype.map.call(document.querySelectorAll('*'), function (e) {
      return e.tagName.indexOf('RUFFLE-') == 0 ? e.tagName.toLowerCase() + ':' + e.readyState : null;
    }).filter(Boolean);
    var state = 'state ' + document.visibilityState + ', ' + (frames > 1 ? 'animating' : 'no animation frames') +
                ', player ' + (window.RufflePlayer && window.RufflePlayer.version ? 'loaded' : 'absent') +
                ', elements [' + players.join(' ') + ']';
    if (state != last) document.title = last = state;
  }, 1000);
});
"""


def popup_link(left, top, width, height, caption, content, maximized="false", border="false"):
    return f"#app:ext_flash@{left}#{top}#{width}#{height}#{caption}#{content}#{maximized}#{border}"


def web_processes(root):
    """The WebKit web processes descended from `root`."""
    children = {}
    for name in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{name}/stat", "rb") as stat:
                text = stat.read()
        except OSError:
            continue
        # The command name is in parentheses and may hold anything.
        children.setdefault(int(text[text.rindex(b")") + 2:].split()[1]), []).append(int(name))
    found, left = [], list(children.get(root, []))
    while left:
        pid = left.pop()
        left += children.get(pid, [])
        try:
            if os.path.basename(os.readlink(f"/proc/{pid}/exe")) == "WebKitWebProcess":
                found.append(pid)
        except OSError:
            pass
    return found


class PopupTestCase(ViewerTestCase):

    def start_book(self, links, files=None):
        book = self.make_book({"intro.htm": page("loading", "<p>popups</p>", sequence_keys(links)),
                               "p.htm": solid_page("popup page", GREEN), **(files or {})})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        viewer.main_window()
        return book, viewer

    def open_popups(self, viewer, key, count):
        """Presses `key` and waits for `count` popup events."""
        mark = viewer.mark()
        viewer.key(key)
        viewer.wait_for_event(lambda e: len([x for x in viewer.events()[mark:] if x["event"] == "popup"]) >= count,
                              what=f"{count} popups")
        return [e for e in viewer.events()[mark:] if e["event"] == "popup"]

    def popup_window(self, viewer, caption):
        """The viewer's shown window captioned `caption`, other than the main window."""
        main = viewer.main_window()
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            for window in viewer.windows():
                if window != main and self.display.window_name(window) == caption and self.display.is_viewable(window):
                    return window
            time.sleep(POLL)
        raise AssertionError(f"no window captioned {caption!r}\n{viewer.report()}")

    def wait_gone(self, viewer, window):
        deadline = time.monotonic() + TIMEOUT
        while window in viewer.windows():
            if time.monotonic() > deadline:
                raise AssertionError(f"window {window} still there\n{viewer.report()}")
            time.sleep(POLL)

    def xprop(self, window, name):
        return subprocess.run(["xprop", "-id", str(window), "-notype", name], env=self.display.env(),
                              capture_output=True, text=True).stdout

    def frame_extents(self, window):
        """(left, right, top, bottom) of the window manager's frame."""
        text = self.xprop(window, "_NET_FRAME_EXTENTS")
        values = re.findall(r"\d+", text.split("=", 1)[-1])
        return tuple(int(v) for v in values) if len(values) == 4 else (0, 0, 0, 0)

    def outer_geometry(self, window):
        x, y, width, height = self.display.window_geometry(window)
        left, right, top, bottom = self.frame_extents(window)
        return x - left, y - top, width + left + right, height + top + bottom

    def assertPlaced(self, window, x, y, width, height):
        outer = self.outer_geometry(window)
        message = f"frame {outer}, asked {(x, y, width, height)}"
        self.assertLessEqual(abs(outer[0] - x), PLACE_SLACK, message)
        self.assertLessEqual(abs(outer[1] - y), PLACE_SLACK, message)
        self.assertLessEqual(abs(outer[2] - width), SIZE_SLACK, message)
        self.assertLessEqual(abs(outer[3] - height), SIZE_SLACK, message)

    def assertFilled(self, window, rgb, name):
        """The page's colour reaches every corner of the window's client area."""
        x, y, width, height = self.display.window_geometry(window)
        points = [(x + width // 2, y + height // 2), (x + 3, y + 3), (x + width - 4, y + 3),
                  (x + 3, y + height - 4), (x + width - 4, y + height - 4)]
        shot = self.display.wait_for_pixel(os.path.join(self.tmp, name + ".png"), *points[-1], rgb)
        self.assertEqual([self.display.pixel(shot, *p) for p in points], [rgb] * len(points), shot)

    def size_hints(self, window):
        text = self.xprop(window, "WM_NORMAL_HINTS")
        minimum = re.search(r"minimum size: (\d+) by (\d+)", text)
        maximum = re.search(r"maximum size: (\d+) by (\d+)", text)
        return (tuple(map(int, minimum.groups())) if minimum else None,
                tuple(map(int, maximum.groups())) if maximum else None)


class PlacementTest(PopupTestCase):

    def test_popup_has_the_requested_place_size_and_caption(self):
        fixed = (100, 80, 400, 300, "쪽 팝업 (고정)")
        sizing = (600, 200, 500, 350, "Sizing popup")
        book, viewer = self.start_book({"o": [popup_link(*fixed, "p.htm"),
                                              popup_link(*sizing, "p.htm", border="true")]})
        events = self.open_popups(viewer, "o", 2)
        main = viewer.main_window()
        for (x, y, width, height, caption), border, event in zip((fixed, sizing), (False, True), events):
            with self.subTest(caption=caption):
                self.assertEqual(event, {"event": "popup", "caption": caption, "x": x, "y": y, "width": width,
                                         "height": height, "maximized": False, "sizing_border": border,
                                         "url": file_url(book + "/p.htm")})
                window = self.popup_window(viewer, caption)
                self.assertPlaced(window, x, y, width, height)
                self.assertNotIn("MAXIMIZED", self.display.window_state(window))
                # Owned by the main window, as a dialog of the viewer.
                self.assertIn(f"window id # {hex(main)}", self.xprop(window, "WM_TRANSIENT_FOR"))
                self.assertFilled(window, GREEN, f"placed-{border}")
        self.assertEqual(len(viewer.windows()), 3)

    def test_maximised_only_for_exact_true(self):
        # The maximised one comes last, so no other popup lies over it.
        book, viewer = self.start_book({"o": [
            popup_link(700, 400, 300, 200, "Max capital", "p.htm", maximized="True", border="true"),
            popup_link(50, 60, 300, 200, "Max exact", "p.htm", maximized="true", border="true")]})
        events = self.open_popups(viewer, "o", 2)
        self.assertEqual({e["caption"]: e["maximized"] for e in events}, {"Max capital": False, "Max exact": True})

        window = self.popup_window(viewer, "Max exact")
        state = self.display.window_state(window)
        self.assertIn("_NET_WM_STATE_MAXIMIZED_VERT", state)
        self.assertIn("_NET_WM_STATE_MAXIMIZED_HORZ", state)
        _, _, width, height = self.display.window_geometry(window)
        self.assertEqual(width, self.display.size[0])
        # Only the window manager's title bar may stand between.
        self.assertGreater(height, self.display.size[1] - 60)
        self.assertFilled(window, GREEN, "maximised")

        window = self.popup_window(viewer, "Max capital")
        self.assertNotIn("MAXIMIZED", self.display.window_state(window))
        self.assertPlaced(window, 700, 400, 300, 200)

    def test_sizing_border_only_for_exact_true(self):
        # (caption, parameter, whether the border is kept)
        cases = [("Fixed", "false", False), ("Fixed capital", "TRUE", False), ("Sizing", "true", True)]
        book, viewer = self.start_book({"o": [popup_link(60 + 400 * n, 60, 360, 240, caption, "p.htm", border=border)
                                              for n, (caption, border, _) in enumerate(cases)]})
        events = self.open_popups(viewer, "o", len(cases))
        # By caption: a request may nest in the making of the window before it.
        self.assertEqual({e["caption"]: e["sizing_border"] for e in events}, {c: kept for c, _, kept in cases})
        windows = {caption: self.popup_window(viewer, caption) for caption, _, _ in cases}
        before = {caption: self.display.window_geometry(w) for caption, w in windows.items()}

        for caption, _, kept in cases:
            with self.subTest(caption=caption, hints=True):
                minimum, maximum = self.size_hints(windows[caption])
                if kept:
                    self.assertTrue(maximum is None or maximum != minimum, (minimum, maximum))
                else:
                    self.assertEqual(maximum, before[caption][2:])
                    self.assertEqual(minimum, maximum)

        # The window manager handles the requests in order: once the sizing
        # popup has its new size, the others have had their chance.
        for caption, _, kept in cases:
            self.display.xdotool("windowsize", windows[caption], 300, 300)
        deadline = time.monotonic() + TIMEOUT
        while self.display.window_geometry(windows["Sizing"])[2:] != (300, 300):
            if time.monotonic() > deadline:
                raise AssertionError(f"the sizing popup kept {self.display.window_geometry(windows['Sizing'])}")
            time.sleep(POLL)
        for caption, _, kept in cases:
            if not kept:
                with self.subTest(caption=caption, resized=True):
                    self.assertEqual(self.display.window_geometry(windows[caption]), before[caption])
        # The page follows the new size.
        self.assertFilled(windows["Sizing"], GREEN, "resized")


class ClosingTest(PopupTestCase):

    def two_popups(self):
        # Enter turns a popup's page orange, to show it got there.
        popup_page = page("popup page", "", "document.onkeydown = function (e) {\n"
                          "  if (e.key == 'Enter') document.documentElement.style.background = '#%02x%02x%02x'; };"
                          % ORANGE, head="<style>html { background: #%02x%02x%02x; }</style>\n" % GREEN)
        _, viewer = self.start_book({"o": [popup_link(80, 80, 400, 300, "First", "q.htm"),
                                           popup_link(600, 80, 400, 300, "Second", "q.htm")]},
                                    {"q.htm": popup_page})
        self.open_popups(viewer, "o", 2)
        return viewer, viewer.main_window(), self.popup_window(viewer, "First"), self.popup_window(viewer, "Second")

    def test_escape_closes_only_that_popup(self):
        viewer, main, first, second = self.two_popups()
        viewer.key("Escape", window=second)
        self.wait_gone(viewer, second)
        self.assertEqual(sorted(viewer.windows()), sorted([main, first]))
        self.assertTrue(self.display.is_viewable(first))

        # Enter belongs to the page and closes nothing. Keys reach the older
        # popup only once the newer one is wholly gone (see below), which
        # nothing reports: press until the page shows it.
        x, y, width, height = self.display.window_geometry(first)
        shot, deadline = os.path.join(self.tmp, "enter.png"), time.monotonic() + TIMEOUT
        while True:
            viewer.key("Return", window=first)
            time.sleep(0.2)
            if self.display.pixel(self.display.screenshot(shot), x + width // 2, y + height // 2) == ORANGE:
                break
            if time.monotonic() > deadline:
                raise AssertionError(f"Enter never reached the page of the popup left\n{viewer.report()}")
        self.assertFilled(first, ORANGE, "enter")
        self.assertIn(first, viewer.windows())

        # The close box, as the window manager asks.
        self.display.ask_window_manager_to_close(first)
        self.wait_gone(viewer, first)
        self.assertEqual(viewer.windows(), [main])
        self.assertTrue(viewer.alive())
        self.assertEqual(viewer.events("exit"), [])
        self.assertEqual(len(viewer.events("document")), 1)

    def test_escape_in_an_older_popup_closes_that_one(self):
        viewer, main, first, second = self.two_popups()
        viewer.key("Escape", window=first)
        deadline = time.monotonic() + TIMEOUT
        while len(viewer.windows()) == 3 and time.monotonic() < deadline:
            time.sleep(POLL)
        self.assertEqual(sorted(viewer.windows()), sorted([main, second]))

    def test_main_window_takes_input_beside_a_popup(self):
        _, viewer = self.start_book({"o": [popup_link(80, 80, 300, 200, "Beside", "p.htm")]})
        self.open_popups(viewer, "o", 1)
        self.popup_window(viewer, "Beside")
        mark = viewer.mark()
        # Away from the popup.
        viewer.click(900, 500)
        viewer.key("o")
        # A click and a key take well under a second when they arrive.
        viewer.wait_for("popup", after=mark, timeout=5)


class BadRequestTest(PopupTestCase):

    def test_too_few_parameters_give_a_message_and_no_window(self):
        # (key, link, parameters given)
        cases = [("s", "#app:ext_flash@100#80#400#300#Seven#p.htm#false", 7),
                 ("n", "#app:ext_flash@", 0)]
        book, viewer = self.start_book({key: [link] for key, link, _ in cases})
        main = viewer.main_window()
        for key, link, given in cases:
            with self.subTest(link=link):
                mark = viewer.mark()
                viewer.key(key)
                request = viewer.wait_for("request", after=mark, command="popup")
                box = viewer.wait_message_box()
                self.assertEqual(sorted(viewer.windows()), sorted([main, box]))
                viewer.key("Return", window=box)
                message = viewer.wait_for("message", after=mark)
                self.assertEqual(message["buttons"], "ok")
                reason, _, named = message["text"].partition("\r\n->")
                # It names what was needed, what came, and the request.
                self.assertRegex(reason, rf"(?<!\d)8(?!\d).*(?<!\d){given}(?!\d)")
                self.assertEqual(named, request["text"])
                self.assertEqual(viewer.events("popup"), [])
                self.wait_gone(viewer, box)
                self.assertEqual(viewer.windows(), [main])
        self.assertTrue(viewer.alive())


class NewWindowTest(PopupTestCase):
    """A page of the main window that opens a window gets a popup."""

    def open_new_window(self, act):
        big_link = "<a href='p.htm' target='_blank' style='display:block; height:95vh'>new window</a>"
        script = ("document.onkeydown = function (e) { if (e.key == 'w') window.open('p.htm'); };\n"
                  "window.onload = function () { document.title = 'ready'; };")
        book = self.make_book({"intro.htm": page("loading", big_link, script), "p.htm": solid_page("popup page", GREEN)})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        main = viewer.main_window()
        act(viewer)
        event = viewer.wait_for("popup")
        self.assertEqual(event["url"], file_url(book + "/p.htm"))
        self.assertEqual((event["maximized"], event["sizing_border"]), (False, True))
        deadline = time.monotonic() + TIMEOUT
        while not [w for w in viewer.windows() if w != main and self.display.is_viewable(w)]:
            if time.monotonic() > deadline:
                raise AssertionError(f"no popup window\n{viewer.report()}")
            time.sleep(POLL)
        window = [w for w in viewer.windows() if w != main][0]
        self.assertFilled(window, GREEN, "new-window")
        # Captioned with its page's title, as IE's own windows were.
        viewer.wait_for("window-caption", text="popup page")
        self.assertEqual(self.display.window_name(window), "popup page")
        # The main window keeps its page.
        self.assertEqual([e["url"] for e in viewer.events("document")], [file_url(book + "/intro.htm")])

    def test_link_with_blank_target_opens_a_popup(self):
        self.open_new_window(lambda viewer: viewer.click())

    def test_window_open_opens_a_popup(self):
        self.open_new_window(lambda viewer: viewer.key("w"))

    def test_pages_without_a_title_leave_the_books_name_as_caption(self):
        book = self.make_book({
            "intro.htm": "<p>no title</p><script>document.onkeydown = function (e) {\n"
                         "  if (e.key == 'w') window.open('u.htm'); };</script>",
            "u.htm": "<p>no title either</p>",
        })
        viewer = self.start_viewer(book)
        viewer.wait_for("document")
        main = viewer.main_window()
        self.assertEqual(self.display.window_name(main), "book")
        viewer.key("w")
        popup = viewer.wait_for("popup")
        self.assertEqual(popup["url"], file_url(book + "/u.htm"))
        viewer._wait_window(lambda w: w != main and self.display.is_viewable(w)
                            and self.display.window_name(w) == "book", TIMEOUT, "popup captioned with the book's name")
        self.assertEqual(viewer.events("window-caption"), [])

    def test_targets_naming_a_window_of_the_page_navigate_it(self):
        # (how the page asks, the frame whose request is served)
        frameset = ("<iframe name='side' src='side.htm'></iframe>")
        cases = [("window.open('#app:link@missing.pdf', '_self')", "intro.htm"),
                 ("window.open('#app:link@missing.pdf', '_TOP')", "intro.htm"),
                 ("frames[0].askParent()", "intro.htm"),
                 ("window.open('side.htm#app:link@missing.pdf', 'side')", "side.htm")]
        script = ("var cases = %s;\n"
                  "document.onkeydown = function (e) { var c = cases[e.key]; if (c) eval(c); };\n"
                  "window.onload = function () { document.title = 'ready'; };") % json.dumps(
                      {str(i): how for i, (how, _) in enumerate(cases)})
        book = self.make_book({"intro.htm": page("loading", frameset, script), "side.htm": page("side", "", "function askParent() { window.open('intro.htm#app:link@missing.pdf', '_parent'); }")})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        for i, (how, frame) in enumerate(cases):
            with self.subTest(how=how):
                mark = viewer.mark()
                viewer.key(str(i))
                request = viewer.wait_for("request", after=mark, command="shell-execute")
                self.assertEqual(request["text"], file_url(f"{book}/{frame}") + "#app:link@missing.pdf")
                viewer.answer_message_box()
        self.assertEqual(viewer.events("popup"), [])

    def test_a_movies_get_url_to_self_is_served_as_a_request(self):
        movie = swf((0x33, 0x66, 0x99), get_url=("#app:exit@", "_self"))
        book = self.make_book({"intro.htm": page("movie", "<embed src='m.swf' width='200' height='100'>"),
                               "m.swf": movie})
        viewer = self.start_viewer(book)
        self.assertExitsCleanly(viewer)
        self.assertEqual(viewer.events("request")[-1],
                         {"event": "request", "text": file_url(book + "/intro.htm") + "#app:exit@", "command": "exit"})
        self.assertEqual(viewer.events("popup"), [])


class ProcessTest(PopupTestCase):
    """The popups of the book's pages run in the main window's web process,
    as the Windows viewer's popups were windows of one process; a web page
    gets a process of its own."""

    def test_book_popups_share_the_main_windows_process_and_web_popups_do_not(self):
        server = self.serve({"/web.htm": solid_page("web page", ORANGE)})
        _, viewer = self.start_book({"b": [popup_link(20 + 320 * i, 60, 300, 200, f"Book {i}", "p.htm")
                                           for i in range(3)],
                                     "w": [popup_link(20, 400, 300, 200, "Web", server.url("/web.htm"))]})
        self.assertEqual(len(web_processes(viewer.proc.pid)), 1, viewer.report())
        self.open_popups(viewer, "b", 3)
        for i in range(3):
            self.assertFilled(self.popup_window(viewer, f"Book {i}"), GREEN, f"book-{i}")
        self.assertEqual(len(web_processes(viewer.proc.pid)), 1, "the book's popups made processes of their own")
        self.open_popups(viewer, "w", 1)
        self.assertFilled(self.popup_window(viewer, "Web"), ORANGE, "web")
        self.assertEqual(len(web_processes(viewer.proc.pid)), 2, "the web page did not get a process of its own")


class FlashTest(PopupTestCase):
    """Generated movies show their stage colour wherever the book shows them."""

    def test_movies_play_in_a_page_of_the_main_window(self):
        embedded, in_object, direct = (0x33, 0x99, 0xCC), (0xCC, 0x33, 0x66), (0x66, 0xCC, 0x33)
        halves = ("<style>html, body { margin: 0; height: 100%; } div { float: left; width: 50%; height: 100%; }</style>\n")
        body = ("<div><embed src='media/embedded.swf' width='100%' height='100%'></div>"
                "<div><object classid='clsid:D27CDB6E-AE6D-11cf-96B8-444553540000' width='100%' height='100%'>"
                "<param name='movie' value='media/object.swf'></object></div>")
        book = self.make_book({
            "intro.htm": page("loading", body, sequence_keys({"m": ["media/direct.swf"]}) + PLAYER_STATE, head=halves),
            "media/embedded.swf": swf(embedded),
            "media/object.swf": swf(in_object),
            "media/direct.swf": swf(direct),
        })
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        x, y, width, height = viewer.page_geometry()
        for name, point, colour in (("embed", (x + width // 4, y + height // 2), embedded),
                                    ("object", (x + 3 * width // 4, y + height // 2), in_object)):
            with self.subTest(movie=name):
                shot = self.display.wait_for_pixel(os.path.join(self.tmp, name + ".png"), *point, colour)
                self.assertEqual(self.display.pixel(shot, *point), colour,
                                 f"{shot}\nthe page's last state: {viewer.events('caption')[-1]['text']}\n"
                                 f"{viewer.report()}")

        with self.subTest(movie="navigated to"):
            mark = viewer.mark()
            viewer.key("m")
            viewer.wait_for("document", after=mark, url=file_url(book + "/media/direct.swf"))
            point = (x + width // 2, y + height // 2)
            shot = self.display.wait_for_pixel(os.path.join(self.tmp, "direct.png"), *point, direct)
            self.assertEqual(self.display.pixel(shot, *point), direct, shot)

    def test_movies_play_in_popups(self):
        direct, queried = (0x99, 0x33, 0xCC), (0xCC, 0x99, 0x33)
        book, viewer = self.start_book({"f": [
            popup_link(40, 60, 400, 300, "Movie", "media/direct.swf"),
            popup_link(600, 60, 400, 300, "Movie with a query", "media/queried.swf$mode=1")]},
            {"media/direct.swf": swf(direct), "media/queried.swf": swf(queried)})
        mark = viewer.mark()
        events = self.open_popups(viewer, "f", 2)
        self.assertEqual(events[0]["url"], file_url(book + "/media/direct.swf"))
        # The query goes through the temporary page in the reader's cache.
        cache = os.path.join(os.path.dirname(viewer.trace_path), "home", ".cache")
        temp_page = os.path.join(cache, "QuireStudio", "temp.html")
        self.assertEqual(viewer.wait_for("temp-page", after=mark)["path"], temp_page)
        self.assertEqual(events[1]["url"], file_url(temp_page))
        for caption, colour in (("Movie", direct), ("Movie with a query", queried)):
            with self.subTest(caption=caption):
                window = self.popup_window(viewer, caption)
                x, y, width, height = self.display.window_geometry(window)
                point = (x + width // 2, y + height // 2)
                shot = self.display.wait_for_pixel(os.path.join(self.tmp, "popup.png"), *point, colour)
                self.assertEqual(self.display.pixel(shot, *point), colour, shot)


if __name__ == "__main__":
    unittest.main()
