"""The main window: caption, size, keys, and the ways it closes."""

import json
import os
import subprocess
import sys
import unittest

from viewer_harness import ViewerTestCase, page

# (title the page sets, whether it becomes the caption)
TITLES = [
    ("Chapter 1", True),
    ("p1.htm#top", False),
    ("undefined", False),
    ("see http://x", False),
    ("HTTP://X", True),
    ("#app:link@docs/a.pdf", False),
    ("Undefined chapter", True),
    ("an undefined chapter", False),
    ("https://x", True),
    ("제 2 장 — 읽기", True),
]


def title_steps_page():
    """A page that walks through TITLES, one step per key press.

    After each title it sets a marker that always passes, so each title
    stands between two captions the trace must show in order. The engine
    reports only the last of the titles set in one go, so the marker waits
    for the next rendering update.
    """
    steps = [title for title, _ in TITLES]
    script = (f"var steps = {json.dumps(steps, ensure_ascii=False)}, next = 0;\n"
              "document.onkeydown = function (e) {\n"
              "  if (e.key != 'n') return;\n"
              "  var number = next++;\n"
              "  document.title = steps[number];\n"
              "  requestAnimationFrame(function () { requestAnimationFrame(function () {\n"
              "    document.title = 'after ' + number; }); });\n"
              "};")
    return page("start", "<p>press n</p>", script)


class CaptionTest(ViewerTestCase):

    def test_caption_follows_titles_that_do_not_look_like_links(self):
        book = self.make_book({"intro.htm": title_steps_page()})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="start")
        for number, (title, shown) in enumerate(TITLES):
            with self.subTest(title=title):
                mark = viewer.mark()
                viewer.key("n")
                viewer.wait_for("caption", after=mark, text=f"after {number}")
                captions = [e["text"] for e in viewer.events("caption")[-2:]]
                if shown:
                    self.assertEqual(captions, [title, f"after {number}"], viewer.report())
                else:
                    self.assertEqual(captions[-1], f"after {number}")
                    self.assertNotIn(title, [e["text"] for e in viewer.events("caption")], viewer.report())

    def test_caption_is_the_window_title(self):
        book = self.make_book({"intro.htm": page("A chapter title")})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="A chapter title")
        self.assertEqual(self.display.window_name(viewer.main_window()), "A chapter title")

    def test_window_class_is_the_viewers_whatever_the_book(self):
        # The desktop entry finds the window by its class; the caption and the
        # book's program name must not change it.
        book = self.make_book({"Reader.exe": "MZ", "Reader.htm": page("A chapter title")})
        viewer = self.start_viewer(os.path.join(book, "Reader.exe"))
        self.assertEqual(viewer.wait_for("start")["book_name"], "Reader")
        viewer.wait_for("caption", text="A chapter title")
        self.assertEqual(self.display.window_class(viewer.main_window()), ["quire-viewer", "quire-viewer"])


class WindowTest(ViewerTestCase):

    COLOUR = (0x33, 0x66, 0xCC)

    def test_window_is_maximised_and_filled_by_the_page(self):
        colour = "#%02x%02x%02x" % self.COLOUR
        book = self.make_book({"intro.htm": page(
            "solid", "", head=f"<style>html, body {{ margin: 0; background: {colour}; }}</style>\n")})
        viewer = self.start_viewer(book)
        viewer.wait_for("document")
        window = viewer.main_window()
        state = self.display.window_state(window)
        self.assertIn("_NET_WM_STATE_MAXIMIZED_VERT", state)
        self.assertIn("_NET_WM_STATE_MAXIMIZED_HORZ", state)
        screen_width, screen_height = self.display.size
        x, y, width, height = viewer.page_geometry()
        self.assertEqual(width, screen_width)
        # Only a title bar may stand between.
        self.assertGreater(height, screen_height - 60)

        # The page's background reaches every corner of the client area,
        # not just the dialog's initial 325 x 202 units.
        shot = self.display.wait_for_pixel(
            os.path.join(self.tmp, "shot.png"), x + width // 2, y + height // 2, self.COLOUR)
        points = [(x + 5, y + 5), (x + width // 2, y + height // 2),
                  (x + width - 5, y + 5), (x + 5, y + height - 5), (x + width - 5, y + height - 5)]
        for px, py in points:
            with self.subTest(point=(px, py)):
                self.assertEqual(self.display.pixel(shot, px, py), self.COLOUR)


class StartSizeTest(ViewerTestCase):
    """The start page loads into the maximised window: its onload sees the
    window's full width, however busy the machine is."""

    ONLOAD_WIDTH = page("loading", "", "window.onload = function () {\n"
                        "  document.title = 'width ' + window.innerWidth + ' ' + document.body.clientWidth;\n"
                        "};", head="<style>html, body { margin: 0; }</style>\n")

    def onload_widths(self, book):
        viewer = self.start_viewer(book)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("width "))
        viewer.stop()
        return [int(n) for n in caption["text"].split()[1:]]

    def test_onload_sees_the_full_width_at_every_start(self):
        book = self.make_book({"intro.htm": self.ONLOAD_WIDTH})
        screen_width = self.display.size[0]
        for start in range(4):
            with self.subTest(start=start):
                self.assertEqual(self.onload_widths(book), [screen_width, screen_width])

    def test_onload_sees_the_full_width_with_both_cores_busy(self):
        book = self.make_book({"intro.htm": self.ONLOAD_WIDTH})
        busy = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(os.cpu_count() or 2)]
        try:
            widths = self.onload_widths(book)
        finally:
            for loop in busy:
                loop.kill()
                loop.wait()
        self.assertEqual(widths, [self.display.size[0]] * 2)


class KeyboardTest(ViewerTestCase):
    """Enter and Escape belong to the page."""

    def key_page(self):
        script = ("window.onload = function () {\n"
                  "  var field = document.getElementById('field');\n"
                  "  field.focus();\n"
                  "  var last = '';\n"
                  "  field.onkeydown = function (e) { last = e.key; document.title = 'field got ' + e.key; };\n"
                  "  document.getElementById('form').onsubmit = function () {\n"
                  "    document.title = 'form submitted ' + field.value + ' by ' + last; return false; };\n"
                  "  document.title = 'ready';\n"
                  "};")
        return page("loading", "<form id='form'><input id='field' name='q'></form>", script)

    def test_enter_in_a_text_field_reaches_the_page(self):
        book = self.make_book({"intro.htm": self.key_page()})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        viewer.key("a", "b")
        viewer.wait_for("caption", text="field got b")
        viewer.key("Return")
        # The field saw Enter, and the page's own handling went on: the form
        # is submitted, and the dialog took it for no default button.
        viewer.wait_for("caption", text="form submitted ab by Enter")
        self.assertTrue(viewer.alive())

    def test_escape_reaches_the_page_and_leaves_the_viewer_open(self):
        book = self.make_book({"intro.htm": self.key_page()})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        viewer.key("Escape")
        viewer.wait_for("caption", text="field got Escape")
        # A key after Escape still reaches a live viewer.
        viewer.key("z")
        viewer.wait_for("caption", text="field got z")
        self.assertTrue(viewer.alive(), viewer.report())
        self.assertEqual(viewer.events("exit"), [])
        self.assertEqual(len(viewer.windows()), 1)


def close_watch_page(server, body=""):
    """A page whose document.close, when called, tells the loopback server.

    The request is synchronous, so the server has it before the viewer
    goes on closing.
    """
    script = ("document.close = function () {\n"
              "  var request = new XMLHttpRequest();\n"
              f"  request.open('GET', '{server.url('/closed')}', false);\n"
              "  request.send();\n"
              "};\n"
              "window.onload = function () {\n"
              "  var request = new XMLHttpRequest();\n"
              f"  request.open('GET', '{server.url('/loaded')}', false);\n"
              "  request.send();\n"
              "  document.title = 'ready';\n"
              "};")
    return page("loading", body, script)


class ClosingTest(ViewerTestCase):

    def test_exit_command_ends_the_process_with_0(self):
        server = self.serve({})
        book = self.make_book({"intro.htm": close_watch_page(
            server, "<a href='#app:exit@' style='display:block; height:95vh'>exit</a>")})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        viewer.click()
        request = viewer.wait_for("request", command="exit")
        self.assertEqual(request["text"], "file://" + book + "/intro.htm#app:exit@")
        self.assertExitsCleanly(viewer)
        # The exit command closes the window without closing the document.
        self.assertEqual(server.requests, ["/loaded"])

    def test_exit_command_from_script(self):
        book = self.make_book({"intro.htm": page(
            "loading", "", "window.onload = function () { location.href = '#app:exit@'; };")})
        viewer = self.start_viewer(book)
        viewer.wait_for("request", command="exit")
        self.assertExitsCleanly(viewer)

    def test_exit_without_at_is_no_command(self):
        # "#app:exit" lacks the "@": no command name, and ".htm" keeps it from the shell.
        book = self.make_book({"intro.htm": page(
            "loading", "",
            "window.onload = function () { location.href = '#app:exit'; };\n"
            "window.onhashchange = function () { document.title = 'still open'; };")})
        viewer = self.start_viewer(book)
        request = viewer.wait_for("request", text="file://" + book + "/intro.htm#app:exit")
        self.assertEqual(request["command"], "none")
        viewer.wait_for("caption", text="still open")
        self.assertTrue(viewer.alive())

    def test_closing_through_the_window_manager_closes_the_document_first(self):
        server = self.serve({})
        book = self.make_book({"intro.htm": close_watch_page(server)})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        self.assertEqual(server.requests, ["/loaded"])
        mark = viewer.mark()
        viewer.close_by_window_manager()
        self.assertExitsCleanly(viewer)
        self.assertEqual(server.requests, ["/loaded", "/closed"], viewer.report())
        # Closing is no request.
        self.assertEqual([e for e in viewer.events()[mark:] if e["event"] == "request"], [])


if __name__ == "__main__":
    unittest.main()
