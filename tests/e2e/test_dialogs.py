"""Book pages' dialogs and windows: alert, confirm and prompt as the viewer's
own message boxes, showModalDialog and showModelessDialog, window.open with
features and the handle it returns, window.close."""

import json
import os
import subprocess
import time
import unittest

from viewer_harness import POLL, TIMEOUT, ViewerTestCase, file_url, page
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


class WindowsTestCase(PopupTestCase):
    """Finds the viewer's further windows."""

    def window_named(self, viewer, name):
        deadline = time.monotonic() + TIMEOUT
        while True:
            for window in viewer.windows():
                if self.display.window_name(window) == name and self.display.is_viewable(window):
                    return window
            if time.monotonic() > deadline:
                raise AssertionError(f"no window named {name!r}\n{viewer.report()}")
            time.sleep(POLL)

    def caption_after(self, viewer, mark, prefix):
        return viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith(prefix),
                                     after=mark)["text"]

    def other_window(self, viewer):
        main = viewer.main_window()
        deadline = time.monotonic() + TIMEOUT
        while True:
            shown = [w for w in viewer.windows() if w != main and self.display.is_viewable(w)]
            if shown:
                return shown[0]
            if time.monotonic() > deadline:
                raise AssertionError(f"no window besides the main one\n{viewer.report()}")
            time.sleep(POLL)

    def wait_gone(self, viewer, window):
        deadline = time.monotonic() + TIMEOUT
        while window in viewer.windows():
            if time.monotonic() > deadline:
                raise AssertionError(f"the window stayed\n{viewer.report()}")
            time.sleep(POLL)



class WindowTest(WindowsTestCase):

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

    def test_open_features_place_and_size_the_window(self):
        book, viewer = self.start_windows_book()
        viewer.key("o")
        event = viewer.wait_for("popup")
        self.assertEqual((event["x"], event["y"], event["width"], event["height"], event["sizing_border"]),
                         (50, 40, 300, 200, False))
        window = self.other_window(viewer)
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
        window = self.other_window(viewer)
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



# The dialog's page shows its arguments in its title, and answers keys:
# r sets a return value made from them and closes, x closes without one.
DIALOG_PAGE = page("dialog page", "<p>dialog</p>",
                   "document.title = 'dialog ' + JSON.stringify(window.dialogArguments);\n"
                   "document.onkeydown = function (e) {\n"
                   "  if (e.key == 'r') {\n"
                   "    window.returnValue = {sum: dialogArguments.n + 1, names: dialogArguments.names};\n"
                   "    window.close();\n"
                   "  }\n"
                   "  if (e.key == 'x') window.close();\n"
                   "};", head="<style>html, body { margin: 0; height: 100%; background: #20c040; }</style>")

# The main page: m runs a modal dialog and shows what it returned, l opens a
# modeless one, o a window; k tells whether the last window is closed, c
# closes it through its handle.
DIALOG_BOOK_SCRIPT = """
var last = null, dialogs = 0;
var actions = {
  m: function () {
    var round = ++dialogs;
    setTimeout(function () { document.title = 'timer after dialog ' + round; }, 50);
    var answer = showModalDialog('dlg.htm', {n: 2, names: ['가', 'b']},
                                 'dialogWidth:320px;dialogHeight:240px;dialogLeft:60px;dialogTop:50px;status:no');
    document.title = 'modal ' + (answer === undefined ? 'nothing' : JSON.stringify(answer));
  },
  l: function () {
    last = showModelessDialog('dlg.htm', {n: 5, names: []}, 'dialogWidth:300px;dialogHeight:200px;status:no');
    document.title = 'modeless ' + typeof last.close + ' ' + last.closed;
  },
  o: function () {
    last = window.open('opened.htm', 'w', 'width=300,height=200,left=400,top=300,status=yes,scrollbars=no');
    document.title = 'opened ' + typeof last.close + ' ' + last.closed;
  },
  k: function () { document.title = 'closed ' + last.closed + ' ' + Date.now(); },
  c: function () { last.close(); }
};
document.onkeydown = function (e) { var action = actions[e.key]; if (action) setTimeout(action, 0); };
window.onload = function () { document.title = 'ready'; };
"""

# A window opened by script: q closes its opener through window.opener.
OPENED_PAGE = page("opened", "<p>opened</p>",
                   "document.onkeydown = function (e) { if (e.key == 'q') window.opener.close(); };",
                   head="<style>html, body { margin: 0; height: 100%; background: #20c040; }</style>")


class PageDialogTest(WindowsTestCase):

    def start_dialog_book(self):
        book = self.make_book({"intro.htm": page("loading", "<p>dialogs</p>", DIALOG_BOOK_SCRIPT),
                               "dlg.htm": DIALOG_PAGE, "opened.htm": OPENED_PAGE}, folder="Science")
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        return book, viewer

    def test_a_modal_dialog_gets_its_arguments_and_returns_its_value_to_the_waiting_script(self):
        book, viewer = self.start_dialog_book()
        arguments = {"n": 2, "names": ["가", "b"]}
        title = "dialog " + json.dumps(arguments, ensure_ascii=False, separators=(",", ":"))
        cases = [
            ("r", '{"sum":3,"names":["가","b"]}', 'modal {"sum":3,"names":["가","b"]}'),
            ("x", None, "modal nothing"),
            ("Escape", None, "modal nothing"),
        ]
        for round, (key, returned, caption) in enumerate(cases, 1):
            with self.subTest(key=key):
                mark = viewer.mark()
                viewer.key("m")
                shown = viewer.wait_for("page-dialog", after=mark)
                self.assertEqual(shown, {"event": "page-dialog", "modal": True, "url": file_url(book + "/dlg.htm"),
                                         "x": 60, "y": 50, "width": 320, "height": 240, "resizable": False,
                                         "scroll": True, "status": False,
                                         "arguments": json.dumps(arguments, ensure_ascii=False,
                                                                 separators=(",", ":"))})
                dialog = self.window_named(viewer, title)
                self.assertFilled(dialog, GREEN, "modal-" + key)
                _, _, width, height = self.display.window_geometry(dialog)
                outer = self.outer_geometry(dialog)
                message = f"page area {(width, height)}, frame {outer}"
                self.assertLessEqual(abs(width - 320), SIZE_SLACK, message)
                self.assertLessEqual(abs(height - 240), SIZE_SLACK, message)
                self.assertLessEqual(abs(outer[0] - 60), PLACE_SLACK, message)
                self.assertLessEqual(abs(outer[1] - 50), PLACE_SLACK, message)
                viewer.key(key, window=dialog)
                ended = viewer.wait_for("page-dialog-end", after=mark)
                self.assertEqual(ended, {"event": "page-dialog-end", "modal": True, "return_value": returned})
                # The calling script waited for the answer: a timer it set just
                # before fired only after the dialog had ended.
                timer = f"timer after dialog {round}"
                viewer.wait_for("caption", after=mark, text=timer)
                captions = [e["text"] for e in viewer.events("caption")[-2:]]
                self.assertEqual(captions, [caption, timer], viewer.report())

    def test_modeless_dialogs_and_opened_windows_return_handles_that_work(self):
        book, viewer = self.start_dialog_book()
        mark = viewer.mark()
        viewer.key("l")
        # The page's script goes on at once, with a handle to the open dialog.
        self.assertEqual(self.caption_after(viewer, mark, "modeless"), "modeless function false")
        shown = viewer.wait_for("page-dialog", after=mark)
        self.assertEqual((shown["modal"], shown["width"], shown["height"], shown["arguments"]),
                         (False, 300, 200, '{"n":5,"names":[]}'))
        dialog = self.window_named(viewer, 'dialog {"n":5,"names":[]}')
        self.assertFilled(dialog, GREEN, "modeless")
        # The main window still takes keys while the dialog is open.
        mark = viewer.mark()
        viewer.key("k")
        self.assertTrue(self.caption_after(viewer, mark, "closed").startswith("closed false "))
        viewer.key("c")
        self.wait_gone(viewer, dialog)
        mark = viewer.mark()
        viewer.key("k")
        self.assertTrue(self.caption_after(viewer, mark, "closed").startswith("closed true "))

        mark = viewer.mark()
        viewer.key("o")
        self.assertEqual(self.caption_after(viewer, mark, "opened"), "opened function false")
        self.assertEqual(viewer.wait_for("popup", after=mark)["url"], file_url(book + "/opened.htm"))
        window = self.other_window(viewer)
        # The page has the size asked, and the status line asked for lies under it.
        x, y, width, height = self.display.window_geometry(window)
        shot = self.display.wait_for_pixel(os.path.join(self.tmp, "opened.png"), x + width - 4, y + 196, GREEN)
        page_area = [self.display.pixel(shot, x + 3, y + 3), self.display.pixel(shot, x + width - 4, y + 196)]
        self.assertEqual(page_area, [GREEN, GREEN], shot)
        self.assertNotEqual(self.display.pixel(shot, x + 3, y + height - 3), GREEN, shot)
        self.assertLessEqual(abs(width - 300), SIZE_SLACK)
        self.assertTrue(210 <= height <= 250, f"client area {(width, height)}")
        # The window's opener is a handle too: closing the main window through
        # it asks first, as the main window's own close does.
        viewer.key("q", window=window)
        self.assertEqual(viewer.answer_message_box("alt+n")["answer"], "no")
        self.assertTrue(viewer.alive())
        viewer.key("c")
        self.wait_gone(viewer, window)
        mark = viewer.mark()
        viewer.key("k")
        self.assertTrue(self.caption_after(viewer, mark, "closed").startswith("closed true "))


# The main page of the connected windows: each key runs an idiom of the
# era's books. The windows it opens tell their state through its caption.
CONNECTED_BOOK_SCRIPT = """
var sheet = null, glossary = null;
var actions = {
  w: function () {
    sheet = window.open('', 'sheet', 'width=300,height=200,left=50,top=40');
    sheet.document.write('<html><head><title>answer sheet</title></head>' +
                         '<body style="margin:0;height:100%;background:#20c040"><p id="answers" style="visibility:hidden">1-a 2-c</p></body></html>');
    sheet.document.close();
    document.title = 'wrote ' + sheet.document.getElementById('answers').textContent + ' ' + sheet.closed;
  },
  g: function () { glossary = window.open('gloss.htm', 'glossary', 'width=320,height=240'); },
  h: function () {
    var again = window.open('gloss2.htm', 'glossary', 'width=320,height=240');
    document.title = 'same window ' + (again === glossary);
  },
  e: function () {
    var again = window.open('', 'sheet');
    document.title = 'again ' + (again === sheet) + ' ' + again.document.getElementById('answers').textContent;
  },
  n: function () { window.open('gloss.htm#nest', 'nesting', 'width=320,height=240'); },
  m: function () { showModelessDialog('tool.htm', window, 'dialogWidth:300px;dialogHeight:200px'); }
};
// Called by the glossary's page once it has loaded: the opener reads the
// opened window's document.
function glossaryLoaded(word) {
  document.title = 'glossary says ' + word + ', shows ' + glossary.document.getElementById('word').textContent +
                   ', named ' + glossary.name;
}
document.onkeydown = function (e) { var action = actions[e.key]; if (action) setTimeout(action, 0); };
window.onload = function () { document.title = 'ready'; };
"""

# The opened window reaches its opener's document and functions; opened with
# #nest, it opens a window of its own, whose page reaches both windows above it.
GLOSSARY_PAGE = page("glossary", "<p id='word'>tide</p>",
                     "window.onload = function () {\n"
                     "  if (location.hash == '#nest') { window.open('grand.htm', 'grand', 'width=200,height=150'); return; }\n"
                     "  opener.glossaryLoaded(document.getElementById('word').textContent + ' to ' + opener.document.title);\n"
                     "};", head="<style>html, body { margin: 0; height: 100%; background: #20c040; }</style>")
GLOSSARY_AGAIN_PAGE = page("glossary 2", "<p id='word'>moon</p>",
                           "window.onload = function () { opener.glossaryLoaded('moon'); };")
GRAND_PAGE = page("grand", "", "window.onload = function () {\n"
                  "  opener.opener.document.title = 'grand of ' + opener.name + ' of ' + opener.opener.document.title;\n"
                  "};")
# A modeless dialog given the opener's window works on it directly.
TOOL_PAGE = page("tool", "", "window.onload = function () {\n"
                 "  dialogArguments.document.title = 'tool ' + (dialogArguments === window.opener) + ' ' +\n"
                 "      typeof dialogArguments.glossaryLoaded;\n"
                 "};")


class ConnectedWindowTest(WindowsTestCase):
    """Book pages' windows are script-connected to their openers."""

    def start_connected_book(self):
        book = self.make_book({"intro.htm": page("loading", "<p>connected</p>", CONNECTED_BOOK_SCRIPT),
                               "gloss.htm": GLOSSARY_PAGE, "gloss2.htm": GLOSSARY_AGAIN_PAGE,
                               "grand.htm": GRAND_PAGE, "tool.htm": TOOL_PAGE})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        return book, viewer

    def popups_after(self, viewer, mark):
        return [e for e in viewer.events()[mark:] if e["event"] == "popup"]

    def test_an_opener_writes_into_the_window_it_opened_with_an_empty_address(self):
        book, viewer = self.start_connected_book()
        mark = viewer.mark()
        viewer.key("w")
        self.assertEqual(self.caption_after(viewer, mark, "wrote"), "wrote 1-a 2-c false")
        self.assertEqual([(e["x"], e["y"], e["width"], e["height"], e["url"]) for e in self.popups_after(viewer, mark)],
                         [(50, 40, 300, 200, "about:blank")])
        window = self.other_window(viewer)
        self.assertFilled(window, GREEN, "written")
        # The same name finds the written window again, left as it is.
        mark = viewer.mark()
        viewer.key("e")
        self.assertEqual(self.caption_after(viewer, mark, "again"), "again true 1-a 2-c")
        self.assertEqual(self.popups_after(viewer, mark), [])
        self.assertFilled(window, GREEN, "written again")

    def test_a_named_window_is_reused_and_opener_and_opened_reach_each_other(self):
        book, viewer = self.start_connected_book()
        mark = viewer.mark()
        viewer.key("g")
        self.assertEqual(self.caption_after(viewer, mark, "glossary says"),
                         "glossary says tide to ready, shows tide, named glossary")
        self.assertEqual([e["url"] for e in self.popups_after(viewer, mark)], [file_url(book + "/gloss.htm")])
        first = self.other_window(viewer)
        mark = viewer.mark()
        viewer.key("h")
        self.assertEqual(self.caption_after(viewer, mark, "same window"), "same window true")
        self.assertEqual(self.caption_after(viewer, mark, "glossary says"),
                         "glossary says moon, shows moon, named glossary")
        self.assertEqual(self.popups_after(viewer, mark), [])
        main = viewer.main_window()
        self.assertEqual([w for w in viewer.windows() if w != main and self.display.is_viewable(w)], [first])

    def test_a_popup_opens_a_window_of_its_own(self):
        book, viewer = self.start_connected_book()
        mark = viewer.mark()
        viewer.key("n")
        self.assertEqual(self.caption_after(viewer, mark, "grand of"), "grand of nesting of ready")
        self.assertEqual([e["url"] for e in self.popups_after(viewer, mark)],
                         [file_url(book + "/gloss.htm#nest"), file_url(book + "/grand.htm")])

    def test_a_modeless_dialog_works_on_the_window_it_was_given(self):
        book, viewer = self.start_connected_book()
        mark = viewer.mark()
        viewer.key("m")
        self.assertEqual(self.caption_after(viewer, mark, "tool"), "tool true function")
        self.assertEqual(viewer.wait_for("page-dialog", after=mark)["modal"], False)


# A modal dialog given the opener's window and an object with functions works
# on them while the opener waits, and returns an object of its own, one of
# the opener's and one of its functions.
MODAL_REFERENCE_BOOK_SCRIPT = """
var notes = {count: 1, add: function (n) { this.count += n; return this.count; }};
document.onkeydown = function (e) {
  if (e.key != 'm') return;
  setTimeout(function () {
    var answer = showModalDialog('work.htm', {opener: window, notes: notes}, 'dialogWidth:300px;dialogHeight:200px');
    var freed;
    try { answer.later(); freed = 'ran'; } catch (error) { freed = error.message; }
    document.title = 'answer ' + answer.made + ' ' + (answer.notes === notes) + ' count ' + notes.count +
                     ' field ' + document.getElementById('field').value + ' later ' + freed +
                     ' window ' + (answer.opener === window);
  }, 0);
};
window.onload = function () { document.title = 'ready'; };
"""

WORK_PAGE = page("work", "", """
window.onload = function () {
  var given = window.dialogArguments;
  given.opener.document.getElementById('field').value = 'set by the dialog';
  var total = given.notes.add(4);
  document.title = 'work ' + total + ' ' + given.opener.document.title;
  window.returnValue = {made: 'in the dialog', notes: given.notes, later: function () { return 1; }, opener: given.opener};
  setTimeout(function () { window.close(); }, 100);
};""")


class ModalReferenceTest(WindowsTestCase):

    def test_a_modal_dialog_changes_its_opener_through_its_arguments_and_returns_an_object(self):
        book = self.make_book({"intro.htm": page("loading", "<input id='field' value='empty'>",
                                                 MODAL_REFERENCE_BOOK_SCRIPT),
                               "work.htm": WORK_PAGE})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        mark = viewer.mark()
        viewer.key("m")
        self.assertEqual(viewer.wait_for("page-dialog", after=mark)["modal"], True)
        self.assertEqual(self.caption_after(viewer, mark, "answer"),
                         "answer in the dialog true count 5 field set by the dialog later "
                         "Can't execute code from a freed script window true")
        # The trace leaves out the opener's objects of a value that holds its
        # window, which JSON cannot hold.
        ended = viewer.wait_for("page-dialog-end", after=mark)
        self.assertEqual(json.loads(ended["return_value"]), {"made": "in the dialog"})


PRINT_BOOK_SCRIPT = """
document.onkeydown = function (e) {
  if (e.key == 'o') window.open('leaf.htm', 'leaf', 'width=400,height=300');
};
window.onload = function () { document.title = 'ready'; };
"""

# Turns green once loaded, so the test presses its key only when the page hears it.
LEAF_PAGE = page("leaf", "<h1>Leaf page: tides of the moon</h1>",
                 "document.onkeydown = function (e) { if (e.key == 'w') setTimeout(function () { window.print(); }, 0); };\n"
                 "window.onload = function () { document.body.style.background = '#%02x%02x%02x'; };" % GREEN,
                 head="<style>html, body { margin: 0; height: 100%; }</style>\n")


class PrintTest(WindowsTestCase):
    """The desktop's print dialog, driven by keyboard: Down selects its one
    printer here, "Print to File", which writes output.pdf in the viewer's
    working folder."""

    def print_dialog(self, viewer):
        return self.window_named(viewer, "Print")

    def pdf_text(self, viewer):
        path = os.path.join(os.path.dirname(viewer.trace_path), "output.pdf")
        self.assertTrue(os.path.exists(path), viewer.report())
        result = subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True, timeout=TIMEOUT)
        self.assertEqual(result.returncode, 0, result.stderr)
        os.remove(path)
        return result.stdout

    def test_ctrl_p_and_window_print_print_their_window_s_page_to_a_pdf_file(self):
        book = self.make_book({"intro.htm": page("loading", "<h1>Main page: chapter two</h1>", PRINT_BOOK_SCRIPT),
                               "leaf.htm": LEAF_PAGE})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")

        mark = viewer.mark()
        viewer.key("ctrl+p")
        viewer.key("Escape", window=self.print_dialog(viewer))
        self.assertEqual(viewer.wait_for("print", after=mark), {"event": "print", "via": "key", "answer": "cancel"})

        mark = viewer.mark()
        viewer.key("ctrl+p")
        viewer.key("Down", "alt+p", window=self.print_dialog(viewer))
        self.assertEqual(viewer.wait_for("print", after=mark)["answer"], "print")
        self.assertEqual(viewer.wait_for("printed", after=mark), {"event": "printed", "ok": True, "error": None})
        text = self.pdf_text(viewer)
        self.assertIn("Main page: chapter two", text)

        viewer.key("o")
        leaf = self.other_window(viewer)
        x, y, width, height = self.display.window_geometry(leaf)
        shot = self.display.wait_for_pixel(os.path.join(self.tmp, "leaf.png"), x + width // 2, y + height // 2, GREEN)
        self.assertEqual(self.display.pixel(shot, x + width // 2, y + height // 2), GREEN, viewer.report())
        mark = viewer.mark()
        viewer.key("w", window=leaf)
        viewer.key("Down", "alt+p", window=self.print_dialog(viewer))
        self.assertEqual(viewer.wait_for("print", after=mark), {"event": "print", "via": "script", "answer": "print"})
        viewer.wait_for("printed", after=mark, ok=True)
        text = self.pdf_text(viewer)
        self.assertIn("Leaf page: tides of the moon", text)
        self.assertNotIn("Main page", text)


if __name__ == "__main__":
    unittest.main()
