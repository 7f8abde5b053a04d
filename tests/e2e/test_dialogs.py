"""Book pages' alert, confirm and prompt as the viewer's own message boxes."""

import json
import unittest

from viewer_harness import ViewerTestCase, page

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


if __name__ == "__main__":
    unittest.main()
