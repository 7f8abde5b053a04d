"""Book pages' dialogs and windows: alert, confirm and prompt as the viewer's
own message boxes, window.open with features, window.close."""

import json
import time
import unittest

from viewer_harness import POLL, TIMEOUT, ViewerTestCase, page
from test_popups import GREEN, PLACE_SLACK, SIZE_SLACK, PopupTestCase, solid_page

CLOSE_QUESTION = "현재 보고 있는 웹 페이지에서 창을 닫으려고 합니다.\r\n\r\n이 창을 닫으시겠습니까?"

DIALOGS = {
    "a": "alert('Read chapter 2 first.'); document.title = 'alerted';",
    "c": "document.title = 'confirmed ' + confirm('Go on?');",
    "p": "document.title = 'prompted ' + JSON.stringify(prompt('Your name?', 'reader'));",
}


class ScriptDialogTest(ViewerTestCase):

    def start_book(self):
        script = ("var dialogs = %s;\n"
                  "document.onkeydown = function (e) { var d = dialogs[e.key]; if (d) setTimeout(d, 0); };\n"
                  "document.title = 'ready';\n") % json.dumps(DIALOGS)
        book = self.make_book({"intro.htm": page("loading", "<p>dialogs</p>", script)}, folder="Science")
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        return viewer

    def answer(self, viewer, key, *answer_keys):
        """Asks for a dialog with `key`, answers its box with `answer_keys`;
        returns the trace's event and the page's title after it."""
        mark = viewer.mark()
        viewer.key(key)
        box = viewer.wait_message_box()
        viewer.key(*answer_keys, window=box)
        event = viewer.wait_for("script-dialog", after=mark)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"] != "ready", after=mark)
        return event, caption["text"]

    def test_each_dialog_is_answered_by_keyboard_and_the_page_sees_the_answer(self):
        viewer = self.start_book()
        cases = [
            ("a", ("Return",), {"kind": "alert", "text": "Read chapter 2 first.", "answer": "ok"}, "alerted"),
            ("c", ("Return",), {"kind": "confirm", "text": "Go on?", "answer": "ok"}, "confirmed true"),
            ("c", ("Escape",), {"kind": "confirm", "text": "Go on?", "answer": "cancel"}, "confirmed false"),
            ("p", ("ctrl+a", "k", "i", "m", "Return"),
             {"kind": "prompt", "text": "Your name?", "value": "kim", "answer": "ok"}, 'prompted "kim"'),
            ("p", ("Escape",), {"kind": "prompt", "text": "Your name?", "value": None, "answer": "cancel"},
             "prompted null"),
        ]
        for key, answer_keys, expected, title in cases:
            with self.subTest(dialog=key, answer=answer_keys):
                event, caption = self.answer(viewer, key, *answer_keys)
                self.assertEqual(event, {"event": "script-dialog", **expected}, viewer.report())
                self.assertEqual(caption, title)


class WindowTest(PopupTestCase):

    def start_windows_book(self):
        script = ("document.onkeydown = function (e) {\n"
                  "  if (e.key == 'o') window.open('p.htm', 'w', 'width=300,height=200,left=50,top=40');\n"
                  "  if (e.key == 'x') setTimeout(function () { window.close(); }, 0);\n"
                  "};\n"
                  "window.onload = function () { document.title = 'ready'; };")
        closing = ("<style>html, body { margin: 0; height: 100%; background: #20c040; }</style>\n"
                   "<script>document.onkeydown = function (e) { if (e.key == 'x') window.close(); };</script>")
        book = self.make_book({"intro.htm": page("loading", "<p>windows</p>", script),
                               "p.htm": page("popup page", "", head=closing)})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        return book, viewer

    def popup(self, viewer):
        main = viewer.main_window()
        deadline = time.monotonic() + TIMEOUT
        while True:
            shown = [w for w in viewer.windows() if w != main and self.display.is_viewable(w)]
            if shown:
                return shown[0]
            if time.monotonic() > deadline:
                raise AssertionError(f"no popup window\n{viewer.report()}")
            time.sleep(POLL)

    def test_open_features_place_and_size_the_window(self):
        book, viewer = self.start_windows_book()
        viewer.key("o")
        event = viewer.wait_for("popup")
        self.assertEqual((event["x"], event["y"], event["width"], event["height"], event["sizing_border"]),
                         (50, 40, 300, 200, False))
        window = self.popup(viewer)
        self.assertFilled(window, GREEN, "featured")
        _, _, width, height = self.display.window_geometry(window)
        outer = self.outer_geometry(window)
        message = f"page area {(width, height)}, frame {outer}"
        self.assertLessEqual(abs(width - 300), SIZE_SLACK, message)
        self.assertLessEqual(abs(height - 200), SIZE_SLACK, message)
        self.assertLessEqual(abs(outer[0] - 50), PLACE_SLACK, message)
        self.assertLessEqual(abs(outer[1] - 40), PLACE_SLACK, message)

    def test_close_in_a_popup_closes_it(self):
        book, viewer = self.start_windows_book()
        viewer.key("o")
        window = self.popup(viewer)
        self.assertFilled(window, GREEN, "to close")
        viewer.key("x", window=window)
        deadline = time.monotonic() + TIMEOUT
        while window in viewer.windows():
            if time.monotonic() > deadline:
                raise AssertionError(f"the popup stayed\n{viewer.report()}")
            time.sleep(POLL)
        self.assertTrue(viewer.alive())
        self.assertEqual(viewer.events("message"), [])

    def test_close_in_the_main_window_asks_first(self):
        book, viewer = self.start_windows_book()
        viewer.key("x")
        self.assertEqual(viewer.answer_message_box("alt+n"),
                         {"event": "message", "text": CLOSE_QUESTION, "buttons": "yes-no", "answer": "no"})
        self.assertTrue(viewer.alive())
        viewer.key("x")
        self.assertEqual(viewer.answer_message_box("alt+y")["answer"], "yes")
        self.assertExitsCleanly(viewer)


if __name__ == "__main__":
    unittest.main()
