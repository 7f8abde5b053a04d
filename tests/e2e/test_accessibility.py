"""What a screen reader finds of the viewer, read through AT-SPI on an
accessibility bus of the test's own: the library's books and buttons, the
page and the find field. Every control a reader reaches has a name."""

import json
import os
import unittest

from viewer_harness import ViewerTestCase, accessibles, page


def named(tree, role):
    """The names of the objects of `role` in `tree`, in order."""
    return [item["name"] for item in accessibles(tree, role)]


def unnamed_controls(tree):
    """The roles of the controls shown that a reader reaches by the keyboard
    and that have no name. The cells of a list are read by their text, and a
    picture's cell has none."""
    return [item["role"] for item in accessibles(tree)
            if not item["name"] and {"focusable", "showing"} <= set(item["states"]) and item["role"] != "table cell"]


class AccessibilityTest(ViewerTestCase):

    ACCESSIBILITY = True

    def test_the_librarys_books_lists_and_buttons_have_names(self):
        state = os.path.join(self.tmp, "state")
        os.makedirs(os.path.join(state, "quire-viewer"))
        books = [(self.make_book({"intro.htm": page(title)}, folder=folder), title)
                 for folder, title in (("one", "Algebra for pupils"), ("two", "SCIENCE CD"), ("three", "history"))]
        with open(os.path.join(state, "quire-viewer", "library.json"), "w", encoding="utf-8") as out:
            json.dump({"books": [{"folder": folder, "title": title, "last_read": 1_700_000_000 - number}
                                 for number, (folder, title) in enumerate(books)]}, out)
        viewer = self.start_viewer(None, "--library", env={"XDG_STATE_HOME": state, "GSETTINGS_BACKEND": "memory"})
        viewer.wait_for("library")
        found, tree = self.wait_for_accessible(viewer, "table", "Books read before")
        rows = [cell["name"] for cell in accessibles(found[0], "table cell")]
        # Each book by its title, with when it was last read.
        for _, title in books:
            self.assertIn(title, rows, json.dumps(found[0], ensure_ascii=False))
        # Most recent first; each row's cells say the title and when it was read.
        self.assertEqual([name for name in rows if name in {title for _, title in books}],
                         [title for _, title in books])
        self.assertEqual(len([name for name in rows if name == "2023-11-14"]), 3, rows)
        self.assertEqual(named(tree, "push button"), ["Open a book...", "Remove from library", "Close"])
        self.assertEqual(named(tree, "check box"), ["Always continue where I left off"])
        self.assertEqual(len(accessibles(tree, "table", "Books on discs and drives")), 1)
        self.assertEqual(unnamed_controls(tree), [], json.dumps(tree, ensure_ascii=False))
        viewer.key("Escape", window=viewer.main_window())
        self.assertExitsCleanly(viewer)

    BOOK = {"intro.htm": page("a book", "<p>a page</p>")}

    def test_the_find_field_and_the_page_have_names(self):
        viewer = self.start_viewer(self.make_book(self.BOOK))
        viewer.wait_for("caption", text="a book")
        # The page, then the find field in the find bar that Ctrl+F shows.
        self.wait_for_accessible(viewer, "scroll pane", "Book page")
        viewer.key("ctrl+f")
        found, tree = self.wait_for_accessible(viewer, "text", "Find text")
        self.assertIn("showing", found[0]["states"])
        self.assertIn("focused", found[0]["states"])
        self.assertEqual(named(tree, "check box"), ["Match case"])
        self.assertIn("Close the find bar", named(tree, "push button"))
        self.assertEqual(unnamed_controls(tree), [], json.dumps(tree, ensure_ascii=False))


if __name__ == "__main__":
    unittest.main()
