"""The main window's header bar: history, zoom and fit, its menu (F10), the
text encoding kept for the book, About, and full screen, where the bar
hides and comes back at the screen's top edge."""

import os
import subprocess
import time
import unittest

from viewer_harness import TIMEOUT, ViewerTestCase, file_url, page, viewer_binary

# The reader's zoom levels, as the keys and the bar step through them.
ZOOM_STEPS = (50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300)

# The menu's entries, in the order the keyboard walks them from the first.
MENU = ["open-book", "library", "print", "full-screen", "encoding", "shortcuts", "help", "about", "close"]

FIXED_PAGE = page("fixed", "<div style='width:800px; height:600px; background:#ff0000'></div>",
                  "document.onkeydown = function (e) { document.title = 'page key ' + e.key; };",
                  head="<style>body { margin: 0; background: #0000ff }</style>")


def menu_keys(entry):
    """F10, then the keys that reach `entry` and choose it."""
    return ["F10", *["Down"] * MENU.index(entry), "Return"]


class HeaderBarTestCase(ViewerTestCase):

    def button(self, viewer, command):
        return next(b for b in viewer.header_bar()["buttons"] if b["command"] == command)

    def wait_bar(self, viewer, accept, after=0, what="the header bar"):
        return viewer.wait_for_event(lambda e: e["event"] == "header-bar" and accept(e), after=after, what=what)


class ZoomFromTheBarTest(HeaderBarTestCase):
    FIT_PAGES = True
    SCREEN_SIZE = (1280, 800)

    def test_the_bars_zoom_shows_the_level_and_its_buttons_and_menu_change_it(self):
        book = self.make_book({"intro.htm": FIXED_PAGE})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="fixed")
        fitted = viewer.wait_for_event(lambda e: e["event"] == "zoom" and e["fit"], what="the page fitted")["level"]
        self.wait_bar(viewer, lambda e: e["zoom"] == f"{fitted} %", what="the fitted level shown")
        larger = min(step for step in ZOOM_STEPS if step > fitted)

        # (what is done, the zoom traced then, as (level, fitted))
        cases = [
            (lambda: viewer.click_bar("zoom-in"), (larger, False)),
            (lambda: viewer.click_bar("zoom-out"), (max(s for s in ZOOM_STEPS if s < larger), False)),
            (lambda: viewer.key("ctrl+equal"), (larger, False)),
            # The level's menu: Fit to Window first, Actual Size after it.
            (lambda: (viewer.click_bar("zoom"), viewer.key("Return")), (fitted, True)),
            (lambda: (viewer.click_bar("zoom"), viewer.key("Down", "Return")), (100, False)),
            (lambda: viewer.key("ctrl+0"), (fitted, True)),
        ]
        for step, (act, (level, fit)) in enumerate(cases):
            with self.subTest(step=step):
                mark = viewer.mark()
                act()
                zoom = viewer.wait_for("zoom", after=mark)
                self.assertEqual((zoom["level"], zoom["fit"]), (level, fit), viewer.report())
                self.wait_bar(viewer, lambda e: e["zoom"] == f"{level} %", after=mark, what=f"{level} % shown")

        # A click on the bar leaves the keys with the page.
        mark = viewer.mark()
        viewer.click_bar("zoom-in")
        viewer.wait_for("zoom", after=mark)
        viewer.key("a")
        viewer.wait_for("caption", after=mark, text="page key a")


class HistoryButtonsTest(HeaderBarTestCase):

    def test_back_and_forward_can_be_used_only_where_there_is_somewhere_to_go(self):
        book = self.make_book({
            "intro.htm": page("intro", "<a href='p.htm'>next</a>",
                              "document.onkeydown = function (e) { if (e.key == 'n') location.href = 'p.htm'; };"),
            "p.htm": page("p", "the second page"),
        })
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="intro")

        def history(e):
            return {b["command"]: b["enabled"] for b in e["buttons"] if b["command"] in ("back", "forward")}

        self.wait_bar(viewer, lambda e: history(e) == {"back": False, "forward": False}, what="no history")
        # (what leads on, the page shown, Back and Forward then)
        steps = [
            (lambda: viewer.key("n"), "p", {"back": True, "forward": False}),
            (lambda: viewer.click_bar("back"), "intro", {"back": False, "forward": True}),
            (lambda: viewer.click_bar("forward"), "p", {"back": True, "forward": False}),
        ]
        for act, name, expected in steps:
            with self.subTest(page=name, expected=expected):
                mark = viewer.mark()
                act()
                viewer.wait_for("document", after=mark, url=file_url(book + f"/{name}.htm"))
                self.wait_bar(viewer, lambda e: history(e) == expected, after=mark, what=f"history {expected}")
        # Where Forward leads nowhere, its click does nothing.
        mark = viewer.mark()
        viewer.click_bar("forward")
        time.sleep(1)
        self.assertEqual([e for e in viewer.events()[mark:] if e["event"] == "document"], [])


class MenuTest(HeaderBarTestCase):

    def test_f10_opens_the_menu_and_about_names_the_version(self):
        book = self.make_book({"intro.htm": page("intro", "a page")})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="intro")
        version = subprocess.run([viewer_binary(), "--version"], capture_output=True, text=True,
                                 timeout=TIMEOUT).stdout.split()[-1]
        mark = viewer.mark()
        viewer.key(*menu_keys("about"))
        about = viewer.wait_for("about", after=mark)
        self.assertEqual(about["version"], version)
        self.assertRegex(about["player"], r"^\d+\.\d+")
        self.assertEqual(viewer.wait_for("toolkit-dialog", after=mark)["widget"], "GtkAboutDialog")
        self.display.xdotool("key", "Escape")

        # The menu's Close closes the window, as Ctrl+W does.
        viewer.key(*menu_keys("close"))
        self.assertExitsCleanly(viewer)

    def test_the_menus_text_encoding_reads_the_page_again_and_is_kept_for_the_book(self):
        korean = "한국어 교과서"
        title = korean.encode("cp949")
        book = self.make_book({"intro.htm": b"<html><head><title>" + title + b"</title></head><body>x</body></html>"})
        data = os.path.join(self.tmp, "data")
        western = title.decode("cp1252", errors="replace")
        viewer = self.start_viewer(book, env={"XDG_DATA_HOME": data, "LANG": "C.UTF-8"})
        viewer.wait_for("caption", text=western)

        # Text Encoding's submenu: its title first, then Automatic, then Korean.
        mark = viewer.mark()
        viewer.key(*menu_keys("encoding"))
        viewer.key("Down", "Down", "Return")
        self.assertEqual(viewer.wait_for("encoding", after=mark)["chosen"], "CP949")
        viewer.wait_for("caption", after=mark, text=korean)
        viewer.stop()

        # Kept for the book; the command line's still wins.
        again = self.start_viewer(book, env={"XDG_DATA_HOME": data, "LANG": "C.UTF-8"})
        again.wait_for("caption", text=korean)
        again.stop()
        given = self.start_viewer(book, "--encoding", "1252", env={"XDG_DATA_HOME": data, "LANG": "C.UTF-8"})
        given.wait_for("caption", text=western)


class FullScreenBarTest(HeaderBarTestCase):

    def test_in_full_screen_the_bar_hides_and_comes_back_at_the_top_edge(self):
        book = self.make_book({"intro.htm": page("intro", "a page")})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="intro")
        bar = self.wait_bar(viewer, lambda e: e["shown"] and e["client_area"][1] > 0, what="the bar over the page")
        height = bar["client_area"][1]

        mark = viewer.mark()
        viewer.key("F11")
        # The page then reaches the screen's top.
        self.wait_bar(viewer, lambda e: e["full_screen"] and not e["shown"] and e["client_area"][:2] == [0, 0],
                      after=mark, what="the bar hidden in full screen")

        # The pointer at the top edge brings it back over the page; away from
        # it, the bar goes again.
        mark = viewer.mark()
        self.display.xdotool("mousemove", "--sync", 400, 300)
        self.display.xdotool("mousemove", "--sync", 400, 0)
        shown = self.wait_bar(viewer, lambda e: e["full_screen"] and e["shown"], after=mark, what="the bar back")
        self.assertEqual(shown["client_area"][:2], [0, 0])
        # Its buttons work there.
        mark = viewer.mark()
        viewer.click_bar("zoom-in")
        self.assertEqual(viewer.wait_for("zoom", after=mark)["level"], 110)
        mark = viewer.mark()
        self.display.xdotool("mousemove", "--sync", 400, 400)
        self.wait_bar(viewer, lambda e: e["full_screen"] and not e["shown"], after=mark, what="the bar gone again")

        mark = viewer.mark()
        viewer.key("Escape")
        back = self.wait_bar(viewer, lambda e: not e["full_screen"] and e["shown"], after=mark,
                             what="the bar in the title bar again")
        self.wait_bar(viewer, lambda e: e["client_area"][1] == height, after=mark, what="the page below the bar")
        self.assertFalse(back["full_screen"])


if __name__ == "__main__":
    unittest.main()
