"""One language: the toolkit's own dialogs and the page's context menu speak
the reader's language, as the viewer's own texts do."""

import os
import time

from viewer_harness import TIMEOUT, ViewerTestCase, page

# Text that flows with the window below the boxes clicked, so the page stays
# at 100 % and the boxes where they are.
FLOWING_TEXT = "<p style='margin-top:400px'>" + "text that flows with the window " * 80 + "</p>"


def close_with_escape(viewer, window, main):
    """Escape in `window` closes it and leaves the main window alone."""
    viewer.key("Escape", window=window)
    deadline = time.monotonic() + TIMEOUT
    while window in viewer.windows() and time.monotonic() < deadline:
        time.sleep(0.05)
    if viewer.windows() != [main]:
        raise AssertionError(f"still open after Escape: {viewer.windows()} (main {main})\n{viewer.report()}")


class ToolkitDialogLanguageTest(ViewerTestCase):
    """GTK's dialogs (message boxes, the file chooser, the print dialog) take
    their buttons from GTK's catalogues, which apply only in the reader's
    locale."""

    BOOK = {
        "intro.htm": page("dialogs", """
<a href="missing.pdf" style="position:absolute;left:0;top:0;width:200px;height:60px">missing</a>
<input type="file" style="position:absolute;left:300px;top:0;width:200px;height:60px">
<button onclick="window.close()" style="position:absolute;left:0;top:200px;width:200px;height:60px">close</button>
""" + FLOWING_TEXT),
    }

    def dialog(self, viewer, after, widget):
        return viewer.wait_for("toolkit-dialog", after=after, widget=widget)

    def test_the_toolkits_dialogs_speak_the_locale_language(self):
        # (locale, message box's OK, its Yes and No, the chooser's, the print dialog's)
        cases = [
            ("ko_KR.UTF-8", ["확인(_O)"], {"예(_Y)", "아니요(_N)"}, {"취소(_C)", "열기(_O)"}, {"취소(_C)", "인쇄(_P)"}),
            ("C.UTF-8", ["_OK"], {"_Yes", "_No"}, {"_Cancel", "_Open"}, {"_Cancel", "_Print"}),
        ]
        book = self.make_book(self.BOOK)
        for locale, ok, yes_no, chooser, printing in cases:
            with self.subTest(locale=locale):
                viewer = self.start_viewer(book, env={"LANG": locale})
                viewer.wait_for("caption", text="dialogs")

                # Message boxes carry the icon of their kind too.
                mark = viewer.mark()
                viewer.click(100, 30)
                box = self.dialog(viewer, mark, "GtkMessageDialog")
                self.assertEqual((box["buttons"], box["icon"]), (ok, "dialog-warning-symbolic"))
                viewer.answer_message_box()

                mark = viewer.mark()
                viewer.click(100, 230)
                box = self.dialog(viewer, mark, "GtkMessageDialog")
                self.assertEqual((set(box["buttons"]), box["icon"]), (yes_no, "dialog-question-symbolic"))
                self.assertEqual(viewer.answer_message_box("Escape")["answer"], "no")

                mark = viewer.mark()
                viewer.click(400, 30)
                self.assertLessEqual(chooser, set(self.dialog(viewer, mark, "GtkFileChooserDialog")["buttons"]))
                viewer.display.xdotool("key", "Escape")

                mark = viewer.mark()
                viewer.key("ctrl+p")
                self.assertLessEqual(printing, set(self.dialog(viewer, mark, "GtkPrintUnixDialog")["buttons"]))
                viewer.display.xdotool("key", "Escape")
                viewer.wait_for("print", after=mark, answer="cancel")
                viewer.stop()


class ReadersGuideTest(ViewerTestCase):

    def test_f1_shows_the_guide_in_the_locale_language_in_a_window_of_its_own(self):
        # (locale, the guide's file, the window's title)
        cases = [("ko_KR.UTF-8", "guide.ko.html", "Quire Viewer 도움말"),
                 ("C.UTF-8", "guide.en.html", "Quire Viewer Help")]
        book = self.make_book({"intro.htm": page("book page", FLOWING_TEXT)})
        for locale, guide, title in cases:
            with self.subTest(locale=locale):
                viewer = self.start_viewer(book, env={"LANG": locale})
                viewer.wait_for("caption", text="book page")
                main = viewer.main_window()
                viewer.key("F1")
                shown = viewer.wait_for("help")
                self.assertEqual(os.path.basename(shown["file"]), guide)
                self.assertTrue(os.path.isfile(shown["file"]), shown)
                window = viewer._wait_window(lambda w: w != main and self.display.window_name(w) == title,
                                             TIMEOUT, "guide window")
                # Escape closes the guide and leaves the book.
                close_with_escape(viewer, window, main)
                viewer.stop()


class ShortcutsWindowTest(ViewerTestCase):

    def test_ctrl_question_mark_shows_the_keys_in_the_desktops_shortcuts_window(self):
        book = self.make_book({"intro.htm": page("book page", FLOWING_TEXT)})
        viewer = self.start_viewer(book, env={"LANG": "ko_KR.UTF-8"})
        viewer.wait_for("caption", text="book page")
        main = viewer.main_window()
        viewer.key("ctrl+question")
        viewer.wait_for("shortcuts")
        window = viewer._wait_window(lambda w: w != main and self.display.window_name(w) == "키보드 바로 가기",
                                     TIMEOUT, "shortcuts window")
        close_with_escape(viewer, window, main)


class PageMenuTest(ViewerTestCase):
    """The page's context menu is the viewer's: what does something there, in
    the reader's language; a page that keeps the menu to itself keeps it."""

    BOOK = {
        "intro.htm": page("first", """
<a href="second.htm" style="position:absolute;left:0;top:0;width:200px;height:60px">second</a>
<div oncontextmenu="document.title = 'own menu'; return false"
     style="position:absolute;left:0;top:300px;width:200px;height:60px">own</div>
""" + FLOWING_TEXT),
        "second.htm": page("second", "<p>the second page</p>"),
    }

    def menu(self, viewer, x, y, **fields):
        mark = viewer.mark()
        viewer.activate()
        viewer.display.xdotool(*viewer.at(x, y), "click", "3")
        return viewer.wait_for("page-menu", after=mark, **fields)

    def choose(self, viewer, *keys):
        # A menu opened by the mouse takes keys once it is up.
        time.sleep(0.3)
        viewer.display.xdotool("key", "--delay", "100", *keys)

    def test_the_page_menu_offers_the_viewers_items_in_the_locale_language(self):
        book = self.make_book(self.BOOK)
        viewer = self.start_viewer(book, env={"LANG": "ko_KR.UTF-8"})
        viewer.wait_for("caption", text="first")

        # A fresh page has no history to walk; nothing the engine adds stays.
        self.assertEqual(self.menu(viewer, 400, 150, link=False)["items"],
                         ["새로 고침", "-", "모두 선택", "찾기…", "-", "확대", "축소", "실제 크기", "창에 맞추기", "-",
                          "인쇄…"])
        viewer.display.xdotool("key", "Escape")

        # A link: open it, or copy its address. Opening goes where a click goes.
        self.assertEqual(self.menu(viewer, 100, 30, link=True)["items"], ["링크 열기", "링크 주소 복사"])
        self.choose(viewer, "Home", "Return")
        viewer.wait_for("caption", text="second")

        # Now Back does something; Zoom In zooms as Ctrl++ does.
        self.assertEqual(self.menu(viewer, 400, 150, link=False)["items"][:2], ["뒤로", "새로 고침"])
        mark = viewer.mark()
        self.choose(viewer, "End", "Up", "Up", "Up", "Up", "Return")
        self.assertEqual(viewer.wait_for("page-menu-item", after=mark)["item"], "확대")
        viewer.wait_for("zoom", after=mark, level=110)

        # Back from the menu.
        self.menu(viewer, 400, 150, link=False)
        self.choose(viewer, "Home", "Return")
        viewer.wait_for("caption", after=mark, text="first")

        # A page that cancels the menu keeps it to itself: no menu of ours.
        mark = viewer.mark()
        viewer.display.xdotool(*viewer.at(100, 330), "click", "3")
        viewer.wait_for("caption", after=mark, text="own menu")
        self.assertEqual(viewer.events("page-menu")[-1]["link"], False)
        self.assertEqual(len(viewer.events("page-menu")), 4)


if __name__ == "__main__":
    import unittest
    unittest.main()
