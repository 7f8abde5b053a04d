"""Requests: what pages ask through "#app:" links, and who may ask."""

import json
import unittest

from viewer_harness import ViewerTestCase, file_url, page

MISSING = "#app:link@docs/missing.pdf"

# A link that fills the window, so a click anywhere follows it.
BIG_LINK = "<a id='big' href='{href}' style='display:block; height:95vh'>{href}</a>"


class RequestTextTest(ViewerTestCase):

    def test_startup_cycle_runs_once_with_empty_text(self):
        book = self.make_book({"intro.htm": page("intro")})
        viewer = self.start_viewer(book)
        viewer.wait_for("document")
        requests = viewer.events("request")
        self.assertEqual(requests[0], {"event": "request", "text": "", "command": "none"})
        self.assertEqual(requests[1], {"event": "request", "text": file_url(book + "/intro.htm"), "command": "none"})
        kinds = [e["event"] for e in viewer.events()]
        self.assertEqual(kinds[:2], ["start", "request"])

    def test_navigation_text_has_blanks_and_non_ascii_decoded(self):
        # (fragment the page navigates to, text the trace shows after "#")
        cases = [
            ("app:note@my file", "app:note@my file"),
            ("app:note@내 문서", "app:note@내 문서"),
            ('app:note@"a"<b>`c`', 'app:note@"a"<b>`c`'),
            ("app:note@a%41b%2Fc", "app:note@a%41b%2Fc"),
        ]
        fragments = [fragment for fragment, _ in cases]
        script = ("var fragments = " + json.dumps(fragments, ensure_ascii=False) + ", next = 0;\n"
                  "document.onkeydown = function (e) { if (e.key == 'n') location.hash = fragments[next++]; };")
        book = self.make_book({"intro.htm": page("intro", "", script)})
        viewer = self.start_viewer(book)
        viewer.wait_for("document")
        for fragment, text in cases:
            with self.subTest(fragment=fragment):
                mark = viewer.mark()
                viewer.key("n")
                request = viewer.wait_for_event(lambda e: e["event"] == "request", after=mark,
                                                what="request for the fragment")
                self.assertEqual(request["text"], file_url(book + "/intro.htm#" + text))
                self.assertEqual(request["command"], "none")


class CommandTest(ViewerTestCase):
    """A request that ran a command leaves the page where it was."""

    def history_book(self, href=MISSING):
        # p.htm reports its address by key, since the caption drops titles with "#".
        keys = ("document.onkeydown = function (e) {\n"
                "  if (e.key == 'b') history.back();\n"
                "  if (e.key == 'f') history.forward();\n"
                "  if (e.key == 'r') location.reload();\n"
                "  if (e.key == 'n') location.href = 'p.htm';\n"
                "  if (e.key == 'i') document.title = 'history ' + history.length + ' hash ' + location.hash.length;\n"
                "};")
        return self.make_book({
            "intro.htm": page("intro", "", keys),
            "p.htm": page("p", BIG_LINK.format(href=href), keys),
        })

    def test_same_link_clicked_twice_runs_twice_and_history_replays_nothing(self):
        book = self.history_book()
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="intro")
        viewer.key("n")
        viewer.wait_for("document", url=file_url(book + "/p.htm"))
        viewer.wait_for("caption", text="p")

        for click in (1, 2):
            with self.subTest(click=click):
                mark = viewer.mark()
                viewer.click()
                request = viewer.wait_for("request", after=mark, command="shell-execute")
                self.assertEqual(request["text"], file_url(book + "/p.htm" + MISSING))
                message = viewer.answer_message_box()
                self.assertEqual(message["text"], "file not found.\r\n->" + book + "/docs/missing.pdf")
                self.assertEqual(message["buttons"], "ok")

        # The address stayed p.htm, and no history entry was added.
        mark = viewer.mark()
        viewer.key("i")
        viewer.wait_for("caption", after=mark, text="history 2 hash 0")

        mark = viewer.mark()
        viewer.key("r")
        viewer.wait_for("document", after=mark, url=file_url(book + "/p.htm"))
        viewer.key("b")
        viewer.wait_for("document", after=mark, url=file_url(book + "/intro.htm"))
        viewer.key("f")
        viewer.wait_for("document", after=mark + 1, url=file_url(book + "/p.htm"))
        viewer.wait_for("caption", after=mark, text="p")

        self.assertEqual([e["command"] for e in viewer.events("request") if e["command"] != "none"],
                         ["shell-execute", "shell-execute"], viewer.report())
        self.assertEqual(len(viewer.events("message")), 2)
        self.assertEqual(len(viewer.windows()), 1, "a message box is open")

    def test_command_from_a_script_navigation_is_cancelled(self):
        book = self.make_book({"intro.htm": page(
            "intro", "",
            "window.onload = function () { location.href = '%s'; };\n"
            "document.onkeydown = function (e) {\n"
            "  if (e.key == 'i') document.title = 'history ' + history.length + ' hash ' + location.hash.length;\n"
            "};" % MISSING)})
        viewer = self.start_viewer(book)
        viewer.wait_for("request", command="shell-execute")
        viewer.answer_message_box()
        viewer.key("i")
        viewer.wait_for("caption", text="history 1 hash 0")

    def test_same_link_in_a_frame_clicked_twice_runs_twice_and_back_replays_nothing(self):
        keys = ("document.onkeydown = function (e) {\n"
                "  if (e.key == 'b') history.back();\n"
                "  if (e.key == 'n') location.href = 'frames.htm';\n"
                "};")
        book = self.make_book({
            "intro.htm": page("intro", "", keys),
            "frames.htm": "<html><head><title>frames</title></head>"
                          "<frameset cols='100%'><frame src='pages/a.htm'></frameset></html>",
            "pages/a.htm": page("a", BIG_LINK.format(href=MISSING), keys),
        })
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="intro")
        viewer.key("n")
        viewer.wait_for("document", url=file_url(book + "/frames.htm"))
        viewer.wait_for("request", text=file_url(book + "/pages/a.htm"))
        for click in (1, 2):
            with self.subTest(click=click):
                mark = viewer.mark()
                viewer.click()
                request = viewer.wait_for("request", after=mark, command="shell-execute")
                self.assertEqual(request["text"], file_url(book + "/pages/a.htm" + MISSING))
                message = viewer.answer_message_box()
                # Relative to the top page's folder: only top documents move it.
                self.assertEqual(message["text"], "file not found.\r\n->" + book + "/docs/missing.pdf")
        mark = viewer.mark()
        viewer.key("b")
        viewer.wait_for("document", after=mark, url=file_url(book + "/intro.htm"))
        self.assertEqual([e for e in viewer.events()[mark:] if e["event"] == "request" and e["command"] != "none"],
                         [], viewer.report())


class WhoMayAskTest(ViewerTestCase):
    """Only the book's own pages may ask for commands."""

    def test_request_from_a_web_page_is_refused(self):
        server = self.serve({})
        server.pages["/web.htm"] = page(
            "web", "",
            "window.onhashchange = function () { document.title = 'web page still shown'; };\n"
            "window.onload = function () { location.href = '#app:exit@'; };")
        book = self.make_book({"intro.htm": page(
            "book", "", "window.onload = function () { location.href = '%s'; };" % server.url("/web.htm"))})
        viewer = self.start_viewer(book)
        viewer.wait_for("request", text=server.url("/web.htm"), command="none")
        request = viewer.wait_for("request", text=server.url("/web.htm#app:exit@"))
        self.assertEqual(request["command"], "refused")
        # An ordinary navigation instead: the fragment is followed.
        viewer.wait_for("caption", text="web page still shown")
        self.assertTrue(viewer.alive())
        self.assertEqual(viewer.events("exit"), [])
        viewer.close_by_window_manager()
        self.assertExitsCleanly(viewer)

    def test_request_from_a_blank_frame_is_refused(self):
        book = self.make_book({"intro.htm": page(
            "book", "<iframe id='blank' src='about:blank'></iframe>",
            "window.onload = function () {\n"
            "  var frame = document.getElementById('blank').contentWindow;\n"
            "  frame.onhashchange = function () { document.title = 'blank frame moved'; };\n"
            "  frame.location.href = 'about:blank#app:exit@';\n"
            "};")})
        viewer = self.start_viewer(book)
        request = viewer.wait_for("request", text="about:blank#app:exit@")
        self.assertEqual(request["command"], "refused")
        viewer.wait_for("caption", text="blank frame moved")
        self.assertTrue(viewer.alive())

    def test_same_request_from_a_book_page_is_served(self):
        # The counterpart of the two above: the same link from a file: page.
        book = self.make_book({"intro.htm": page(
            "book", "<iframe id='inner' src='inner.htm'></iframe>"),
            "inner.htm": page("inner", "", "window.onload = function () { location.href = '#app:exit@'; };")})
        viewer = self.start_viewer(book)
        request = viewer.wait_for("request", text=file_url(book + "/inner.htm#app:exit@"))
        self.assertEqual(request["command"], "exit")
        self.assertExitsCleanly(viewer)


if __name__ == "__main__":
    unittest.main()
