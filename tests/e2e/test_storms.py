"""Pages that ask without pause, and books in folders whose names hold the
characters that addresses reserve."""

import os
import time
import unittest

from viewer_harness import POLL, TIMEOUT, ViewerTestCase, file_url, page
from test_popups import GREEN, popup_link, solid_page

# Commands that run in nested message boxes or windows at once, at most.
MAX_NESTED = 4
MAX_POPUPS = 16
NOT_FOUND = "file not found.\r\n->"
TOO_MANY_POPUPS = "팝업 창이 너무 많이 열려 있습니다 (16개). 몇 개를 닫은 뒤 다시 열어 주세요."
LATEST_VERSION = "최신 버젼을 사용하고 있습니다."
STORM_SECONDS = 30


def storm_page(link_expression, seconds, then=""):
    """A page that follows `link_expression` (of the counter `n`) every 20 ms
    for `seconds`, then titles itself "calm" and runs `then`."""
    return page("storm", "<p>storm</p>", f"""
var n = 0, end = Date.now() + {seconds * 1000};
var timer = setInterval(function () {{
  if (Date.now() > end) {{ clearInterval(timer); document.title = 'calm'; {then} return; }}
  location.href = {link_expression};
  n++;
}}, 20);
""")


class StormTest(ViewerTestCase):

    def visible_boxes(self, viewer):
        book_name = viewer.wait_for("start")["book_name"]
        main = viewer.main_window()
        return [w for w in viewer.windows()
                if w != main and self.display.window_name(w) == book_name and self.display.is_viewable(w)]

    def answer_all_boxes(self, viewer, most):
        """Answers the boxes one by one until none comes within a few seconds;
        returns how many were answered."""
        answered = 0
        while True:
            try:
                viewer.answer_message_box(timeout=5)
            except AssertionError:
                return answered
            answered += 1
            self.assertLessEqual(answered, most, viewer.report())

    def test_missing_documents_asked_every_20_ms_open_a_bounded_number_of_boxes(self):
        book = self.make_book({"intro.htm": storm_page("'#app:link@missing' + n + '.pdf'", STORM_SECONDS)})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="calm", timeout=STORM_SECONDS + TIMEOUT)
        self.assertTrue(viewer.alive(), viewer.report())
        self.assertEqual(len(self.visible_boxes(viewer)), MAX_NESTED, viewer.report())
        requests = viewer.events("request")
        busy = [r for r in requests if r["command"] == "busy"]
        self.assertGreater(len(busy), 100, viewer.report())
        self.assertEqual(len([r for r in requests if r["command"] == "shell-execute"]), MAX_NESTED)

        self.assertEqual(self.answer_all_boxes(viewer, MAX_NESTED), MAX_NESTED)
        messages = viewer.events("message")
        self.assertEqual([m["text"] for m in messages],
                         [NOT_FOUND + os.path.join(book, f"missing{i}.pdf") for i in reversed(range(MAX_NESTED))])
        self.assertEqual(self.visible_boxes(viewer), [])
        self.assertTrue(viewer.alive())

    def test_the_same_missing_document_asked_again_shows_one_box(self):
        # Plain navigations in between, so each request is a navigation of its own.
        book = self.make_book({"intro.htm": storm_page("n % 2 ? '#x' + n : '#app:link@missing.pdf'", 3)})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="calm", timeout=3 + TIMEOUT)
        self.assertEqual(len(self.visible_boxes(viewer)), 1, viewer.report())
        self.assertEqual(self.answer_all_boxes(viewer, 1), 1)
        commands = [r["command"] for r in viewer.events("request") if r["text"].endswith("missing.pdf")]
        self.assertEqual(commands[0], "shell-execute")
        self.assertGreater(commands.count("busy"), 10, viewer.report())

    def test_popups_asked_without_pause_stop_at_the_ceiling_with_one_message(self):
        # Each request leaves 20 ms after the viewer notified the page of the
        # one before, so the storm goes as fast as the viewer makes windows,
        # on any machine.
        asked = MAX_POPUPS + 8
        link = popup_link(10, 10, 200, 150, "storm", "p.htm")
        script = f"""
var n = 0;
window.CmdFromApp = function () {{
  if (n === {asked}) {{ document.title = 'calm'; return; }}
  setTimeout(function () {{ n++; location.href = {link!r}; }}, 20);
}};
"""
        book = self.make_book({"intro.htm": page("storm", "<p>storm</p>", script), "p.htm": solid_page("popup", GREEN)})
        viewer = self.start_viewer(book)
        # Making a window takes seconds under the sanitizers.
        message = viewer.answer_message_box(timeout=MAX_POPUPS * 5 + TIMEOUT)
        self.assertEqual(message["text"], TOO_MANY_POPUPS)
        viewer.wait_for("caption", text="calm")
        self.assertTrue(viewer.alive(), viewer.report())
        popups = viewer.events("popup")
        self.assertEqual(len(popups), MAX_POPUPS, viewer.report())
        self.assertEqual(len([r for r in viewer.events("request") if r["command"] == "popup"]), asked)
        self.assertEqual(len(viewer.events("message")), 1, viewer.report())
        # The main window and the popups, nothing else.
        self.assertEqual(len(viewer.windows()), MAX_POPUPS + 1)

    def test_plain_navigations_between_nested_boxes_are_all_served(self):
        # Four boxes nest, then the page navigates within itself fifty times
        # from inside the deepest box's loop: none of them is held back.
        script = """
var n = 0;
var timer = setInterval(function () {
  if (n < 4) location.href = '#app:link@missing' + n + '.pdf';
  else if (n < 54) location.href = '#plain' + n;
  else { clearInterval(timer); document.title = 'calm'; }
  n++;
}, 20);
"""
        book = self.make_book({"intro.htm": page("burst", "<p>burst</p>", script)})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="calm")
        plain = [r for r in viewer.events("request") if "#plain" in r["text"]]
        self.assertEqual([r["text"] for r in plain],
                         [file_url(book + "/intro.htm") + f"#plain{i}" for i in range(4, 54)], viewer.report())
        self.assertEqual({r["command"] for r in plain}, {"none"})
        self.assertEqual(self.answer_all_boxes(viewer, MAX_NESTED), MAX_NESTED)


class ReservedFolderNameTest(ViewerTestCase):
    """A book copied to a folder named with "#", "%" and "?"."""

    FOLDER = "Book #1 100% (a?b)"

    def start_book(self):
        keys = {"o": "#app:link@sub dir", "d": "#app:link@docs/guide.zzqq", "m": "#app:link@docs/missing.pdf",
                "p": popup_link(10, 10, 300, 200, "reserved", "p.htm"), "u": "#app:update@"}
        script = ("var keys = %s;\n"
                  "document.onkeydown = function (e) { if (keys[e.key]) location.href = keys[e.key]; };\n"
                  "document.title = 'ready';\n") % repr(keys)
        book = self.make_book({"intro.htm": page("loading", "<p>reserved</p>", script),
                               "p.htm": solid_page("popup", GREEN),
                               "docs/guide.zzqq": "a document", "sub dir/a.txt": "a"}, folder=self.FOLDER)
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        return book, viewer

    def test_the_page_folder_is_the_folder_on_disk(self):
        book, viewer = self.start_book()
        self.assertEqual(viewer.wait_for("document")["page_folder"], book)

    def test_document_and_update_requests_find_the_books_files(self):
        book, viewer = self.start_book()
        with self.subTest(request="missing document"):
            mark = viewer.mark()
            viewer.key("m")
            self.assertEqual(viewer.answer_message_box()["text"], NOT_FOUND + os.path.join(book, "docs", "missing.pdf"))
            self.assertEqual(viewer.events("open")[mark:], [])
        with self.subTest(request="document"):
            mark = viewer.mark()
            viewer.key("d")
            opened = viewer.wait_for("open", after=mark)
            self.assertEqual(opened["target"], os.path.join(book, "docs", "guide.zzqq"))
            if not opened["opened"]:
                viewer.answer_message_box()
        with self.subTest(request="update"):
            mark = viewer.mark()
            viewer.key("u")
            process = viewer.wait_for("process", after=mark)
            self.assertEqual(process["argv"], [os.path.join(book, "ZODaziviDoviz.exe"), "/count"])
            self.assertEqual(viewer.answer_message_box()["text"], LATEST_VERSION)

    def test_a_popup_shows_the_books_page(self):
        book, viewer = self.start_book()
        viewer.key("p")
        event = viewer.wait_for("popup")
        self.assertEqual(event["url"], "file://" + book.replace("%", "%25").replace("#", "%23").replace("?", "%3F")
                         + "/p.htm")
        shot = self.display.wait_for_pixel(os.path.join(self.tmp, "popup.png"), 160, 110, GREEN)
        self.assertEqual(self.display.pixel(shot, 160, 110), GREEN, viewer.report())

    def test_a_folder_request_opens_the_explorer(self):
        book, viewer = self.start_book()
        mark = viewer.mark()
        viewer.key("o")
        self.assertEqual(viewer.wait_for("request", after=mark)["command"], "open-folder", viewer.report())
        self.assertEqual(viewer.wait_for("explorer", after=mark)["folder"], os.path.join(book, "sub dir"))


if __name__ == "__main__":
    unittest.main()
