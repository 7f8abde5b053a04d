"""What the viewer offers the person reading: zoom, find, history keys and full screen."""

import os
import re
import subprocess
import time
import unittest

from viewer_harness import POLL, TIMEOUT, ViewerTestCase, file_url, page

MISSING = "#app:link@docs/missing.pdf"

# A link that fills the window, so a click anywhere follows it.
BIG_LINK = "<a id='big' href='{href}' style='display:block; height:95vh'>{href}</a>"


class HistoryKeysTest(ViewerTestCase):

    def test_alt_left_and_right_walk_history_without_replaying_a_command(self):
        book = self.make_book({
            "intro.htm": page("intro", "", "document.onkeydown = function (e) {\n"
                                            "  if (e.key == 'n') location.href = 'p.htm'; };"),
            "p.htm": page("p", BIG_LINK.format(href=MISSING)),
        })
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="intro")
        viewer.key("n")
        viewer.wait_for("document", url=file_url(book + "/p.htm"))
        viewer.click()
        viewer.wait_for("request", command="shell-execute")
        viewer.answer_message_box()

        mark = viewer.mark()
        viewer.key("alt+Left")
        viewer.wait_for("document", after=mark, url=file_url(book + "/intro.htm"))
        mark = viewer.mark()
        viewer.key("alt+Right")
        viewer.wait_for("document", after=mark, url=file_url(book + "/p.htm"))
        viewer.wait_for("caption", after=mark, text="p")

        self.assertEqual([e["command"] for e in viewer.events("request") if e["command"] != "none"],
                         ["shell-execute"], viewer.report())
        self.assertEqual(len(viewer.events("message")), 1, viewer.report())
        self.assertEqual(len(viewer.windows()), 1, "a message box is open")

    def test_the_mouse_back_and_forward_buttons_walk_history(self):
        book = self.make_book({
            "intro.htm": page("intro", "", "document.onkeydown = function (e) {\n"
                                            "  if (e.key == 'n') location.href = 'p.htm'; };"),
            "p.htm": page("p"),
        })
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="intro")
        viewer.key("n")
        viewer.wait_for("document", url=file_url(book + "/p.htm"))
        window = viewer.activate()
        # (X's button, the page it leads to)
        for button, name in (("8", "intro"), ("9", "p")):
            with self.subTest(button=button):
                mark = viewer.mark()
                self.display.xdotool(*viewer.at(200, 200, window), "click", button)
                viewer.wait_for("document", after=mark, url=file_url(book + f"/{name}.htm"))


# Each report differs from the last, so the caption changes every time.
WIDTH_PAGE = page("width", "<p>press w</p>", "var reports = 0;\n"
                  "document.onkeydown = function (e) {\n"
                  "  if (e.key == 'w') document.title = 'width ' + window.innerWidth + ' ' + reports++; };")


class ZoomTest(ViewerTestCase):

    def layout_width(self, viewer):
        mark = viewer.mark()
        viewer.key("w")
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("width "),
                                        after=mark, what="the page's width")
        return int(caption["text"].split()[1])

    def zoom(self, viewer, keys, level):
        mark = viewer.mark()
        viewer.key(*keys)
        viewer.wait_for("zoom", after=mark, level=level, window="main")

    def test_keys_step_the_layout_width(self):
        book = self.make_book({"intro.htm": WIDTH_PAGE})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="width")
        full = self.layout_width(viewer)
        # (keys, level after them); each row starts where the last one ended.
        steps = [(["ctrl+equal"], 110), (["ctrl+plus"], 125), (["ctrl+KP_Add"], 150),
                 (["ctrl+minus"], 125), (["ctrl+KP_Subtract", "ctrl+minus"], 100),
                 (["ctrl+minus"] * 6, 50), (["ctrl+minus"], 50), (["ctrl+0"], 100),
                 (["ctrl+equal"] * 13, 300)]
        for keys, level in steps:
            with self.subTest(keys=keys):
                self.zoom(viewer, keys, level)
                self.assertAlmostEqual(self.layout_width(viewer), full * 100 / level, delta=2)

    def test_level_is_remembered_for_the_book_only(self):
        book = self.make_book({"intro.htm": WIDTH_PAGE})
        other = self.make_book({"intro.htm": WIDTH_PAGE}, folder="other")
        config = os.path.join(self.tmp, "config")
        env = {"XDG_CONFIG_HOME": config}

        viewer = self.start_viewer(book, env=env)
        viewer.wait_for("caption", text="width")
        full = self.layout_width(viewer)
        self.zoom(viewer, ["ctrl+equal", "ctrl+equal"], 125)
        viewer.stop()

        again = self.start_viewer(book, env=env)
        again.wait_for("zoom", level=125, window="main", saved=False)
        again.wait_for("caption", text="width")
        self.assertAlmostEqual(self.layout_width(again), full * 100 / 125, delta=2)
        again.stop()

        another = self.start_viewer(other, env=env)
        another.wait_for("caption", text="width")
        self.assertEqual(self.layout_width(another), full)
        self.assertEqual(another.events("zoom"), [], another.report())

    def test_popups_open_at_the_main_window_level(self):
        book = self.make_book({
            "intro.htm": page("opener", "<p>press o</p>", "document.onkeydown = function (e) {\n"
                              "  if (e.key == 'o') window.open('p.htm'); };"),
            "p.htm": page("popup page"),
        })
        config = os.path.join(self.tmp, "config")
        viewer = self.start_viewer(book, env={"XDG_CONFIG_HOME": config})
        viewer.wait_for("caption", text="opener")
        self.zoom(viewer, ["ctrl+equal", "ctrl+equal"], 125)
        mark = viewer.mark()
        viewer.key("o")
        popup = viewer.wait_for("zoom", after=mark, window="popup")
        self.assertEqual((popup["level"], popup["saved"]), (125, False))
        viewer.stop()
        # The level the book kept, applied at start-up, is the popups' too.
        again = self.start_viewer(book, env={"XDG_CONFIG_HOME": config})
        again.wait_for("zoom", window="main", level=125)
        again.wait_for("caption", text="opener")
        mark = again.mark()
        again.key("o")
        self.assertEqual(again.wait_for("zoom", after=mark, window="popup")["level"], 125)

    def test_ctrl_wheel_zooms(self):
        book = self.make_book({"intro.htm": WIDTH_PAGE})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="width")
        for button, level in (("4", 110), ("5", 100), ("5", 90)):
            with self.subTest(button=button):
                mark = viewer.mark()
                window = viewer.activate()
                self.display.xdotool(*viewer.at(100, 100, window), "keydown", "ctrl", "click", button, "keyup", "ctrl")
                viewer.wait_for("zoom", after=mark, level=level)


# A page made for 800 x 600, red on the page's own blue.
FIXED_PAGE = page("fixed", "<div id='page' style='width:800px; height:600px; background:#ff0000'></div>",
                  "document.onkeydown = function (e) {\n"
                  "  if (e.key == 'f') location.href = 'flow.htm';\n"
    "  if (e.key == 'g') { var p = document.getElementById('page');\n"
                  "    p.style.width = '1024px'; p.style.height = '768px'; } };",
                  head="<style>body { margin: 0; background: #0000ff }</style>")


# The reader's zoom levels, as the keys step through them.
ZOOM_STEPS = (50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300)


class FitTest(ViewerTestCase):
    """A page laid out for a fixed size is fitted to the window, centred on
    its own background; a page that flows with the window stays at 100 %."""

    FIT_PAGES = True

    SCREEN_SIZE = (1920, 1080)

    def red_box(self, viewer):
        """(left, top, right, bottom) margins of the page's red in the main
        window's client area."""
        x, y, width, height = viewer.page_geometry()
        shot = self.display.screenshot(os.path.join(self.tmp, "fit.png"))
        out = subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-fill", "black",
                              "+opaque", "#ff0000", "-format", "%@", "info:"],
                             capture_output=True, text=True, timeout=TIMEOUT, check=True).stdout
        w, h, left, top = map(int, re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", out).groups())
        return left, top, width - left - w, height - top - h, self.display.pixel(shot, x + 2, y + height // 2)

    def wait_fitted(self, viewer, after=0):
        return viewer.wait_for_event(lambda e: e["event"] == "zoom" and e["fit"], after=after,
                                     what="the page fitted")

    def assertFillsTheWindow(self, viewer):
        # The engine paints a moment after the level is set.
        deadline = time.monotonic() + TIMEOUT
        while True:
            left, top, right, bottom, around = self.red_box(viewer)
            if (abs(left - right) <= 3 and top <= 1 and bottom <= 1) or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        self.assertLessEqual(abs(left - right), 3, (left, top, right, bottom))
        self.assertGreater(left, 100)
        self.assertLessEqual(top, 1)
        self.assertLessEqual(bottom, 1)
        self.assertEqual(around, (0, 0, 255))

    def test_a_fixed_page_fills_the_window_and_a_flowing_page_stays_at_100(self):
        book = self.make_book({"intro.htm": FIXED_PAGE, "flow.htm": WIDTH_PAGE})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="fixed")
        _, _, _, height = viewer.page_geometry()
        level = self.wait_fitted(viewer)["level"]
        self.assertAlmostEqual(level, height * 100 / 600, delta=1)
        self.assertFillsTheWindow(viewer)

        # Laid out again at another size, the page is fitted again.
        mark = viewer.mark()
        viewer.key("g")
        self.assertAlmostEqual(self.wait_fitted(viewer, mark)["level"], height * 100 / 768, delta=1)
        self.assertFillsTheWindow(viewer)
        # Once: a page fitted at a level its boxes end a hair past a pixel
        # at is not fitted again and again.
        fits = len(viewer.events("zoom"))
        time.sleep(1)
        self.assertEqual(len(viewer.events("zoom")), fits, viewer.events("zoom")[-4:])

        # A page that flows: 100 %, the whole width of the window its own.
        mark = viewer.mark()
        viewer.key("f")
        viewer.wait_for("caption", after=mark, text="width")
        self.assertEqual(viewer.wait_for("zoom", after=mark)["level"], 100)
        self.assertEqual(viewer.events("zoom")[-1]["fit"], False)
        _, _, width, _ = viewer.page_geometry()
        self.assertEqual(ZoomTest.layout_width(self, viewer), width)

    def test_zoom_keys_start_from_the_fitted_level_and_ctrl_0_fits_again(self):
        book = self.make_book({"intro.htm": FIXED_PAGE})
        config = os.path.join(self.tmp, "config")
        viewer = self.start_viewer(book, env={"XDG_CONFIG_HOME": config})
        viewer.wait_for("caption", text="fixed")
        fitted = self.wait_fitted(viewer)["level"]
        # The steps on either side of the level the window's height gives.
        larger = min(step for step in ZOOM_STEPS if step > fitted)
        smaller = max(step for step in ZOOM_STEPS if step < fitted)
        mark = viewer.mark()
        viewer.key("ctrl+equal")
        self.assertEqual(viewer.wait_for("zoom", after=mark, fit=False)["level"], larger)
        mark = viewer.mark()
        viewer.key("ctrl+0")
        self.assertEqual(viewer.wait_for("zoom", after=mark, fit=True, saved=True)["level"], fitted)
        self.assertFillsTheWindow(viewer)
        mark = viewer.mark()
        viewer.key("ctrl+minus")
        self.assertEqual(viewer.wait_for("zoom", after=mark, fit=False, saved=True)["level"], smaller)
        viewer.stop()

        # The choice is the book's: a level stays a level, fitting stays fitting.
        again = self.start_viewer(book, env={"XDG_CONFIG_HOME": config})
        again.wait_for("zoom", level=smaller, fit=False, saved=False)
        again.wait_for("caption", text="fixed")
        mark = again.mark()
        again.key("ctrl+0")
        self.wait_fitted(again, mark)
        again.stop()
        third = self.start_viewer(book, env={"XDG_CONFIG_HOME": config})
        self.assertEqual(self.wait_fitted(third)["level"], fitted)


class FindTest(ViewerTestCase):

    def frames_book(self):
        # The top page reports which frame holds the selection, which is
        # where the engine puts the match it shows.
        # Each match differs in letter case from the one before, so the
        # report changes at every step. Escape, in whichever frame has the
        # focus, stops the reports and says so.
        escape = ("document.onkeydown = function (e) {\n"
                  "  if (e.key == 'Escape') { top.stopped = true; top.document.title = 'page got Escape'; } };")
        script = ("setInterval(function () {\n"
                  "  if (window.stopped) return;\n"
                  "  var a = frames[0].getSelection().toString(), b = frames[1].getSelection().toString();\n"
                  "  document.title = 'selected a:' + a + ' b:' + b; }, 50);\n" + escape)
        return self.make_book({
            "intro.htm": page("start", "<iframe src='a.htm'></iframe><iframe src='b.htm'></iframe>", script),
            "a.htm": page("a", "<p>a needle, another Needle</p>", escape),
            "b.htm": page("b", "<p>b needle and NEEDLE and nEEdle</p>", escape),
        })

    def find(self, viewer, current, matches, text="needle"):
        return viewer.wait_for("find", after=self.mark, text=text, current=current, matches=matches)

    def test_matches_in_both_frames_are_counted_and_shown_in_turn(self):
        viewer = self.start_viewer(self.frames_book())
        viewer.wait_for("caption", text="selected a: b:")
        self.mark = viewer.mark()
        viewer.key("ctrl+f")
        bar = viewer.wait_for("find-bar", open=True)
        self.assertEqual(bar["texts"], ["Find:", "Previous", "Next", "Match case"])
        viewer.display.xdotool("type", "--delay", "30", "needle")
        result = self.find(viewer, 1, 5)
        self.assertEqual(result["label"], "1 of 5")
        viewer.wait_for("caption", after=self.mark, text="selected a:needle b:")
        # (key, the match then shown, the frame that holds it)
        steps = [("F3", 2, "a"), ("F3", 3, "b"), ("F3", 4, "b"), ("F3", 5, "b"), ("F3", 1, "a"),
                 ("shift+F3", 5, "b"), ("shift+F3", 4, "b")]
        for key, current, frame in steps:
            with self.subTest(key=key, current=current):
                self.mark = viewer.mark()
                viewer.key(key)
                self.assertEqual(self.find(viewer, current, 5)["label"], f"{current} of 5")
                selected = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("selected"),
                                                 after=self.mark, what="a new selection")
                words = dict(part.split(":") for part in selected["text"][len("selected "):].split(" "))
                self.assertEqual(words[frame].lower(), "needle", selected)

        self.mark = viewer.mark()
        viewer.key("ctrl+a", "n", "o", "p", "e")
        result = self.find(viewer, 0, 0, text="nope")
        self.assertEqual(result["label"], "No matches")

        # Escape in the page is the page's, and the bar stays open.
        mark = viewer.mark()
        viewer.click()
        viewer.key("Escape")
        viewer.wait_for("caption", after=mark, text="page got Escape")
        self.assertEqual(viewer.events("find-bar")[-1]["open"], True)
        # Escape in the bar closes it.
        viewer.key("ctrl+f", "Escape")
        viewer.wait_for("find-bar", after=mark, open=False)
        self.assertEqual(len(viewer.windows()), 1)


class FindKeysTest(ViewerTestCase):

    def test_enter_goes_on_shift_enter_back_and_the_close_button_closes(self):
        book = self.make_book({"intro.htm": page("three", "<p>word and word and word</p>",
                                                 "document.onkeydown = function (e) {\n"
                                                 "  if (e.key == 'Enter') document.title = 'page got Enter'; };")})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="three")
        viewer.key("ctrl+f")
        viewer.wait_for("find-bar", open=True)
        mark = viewer.mark()
        viewer.display.xdotool("type", "--delay", "30", "word")
        viewer.wait_for("find", after=mark, text="word", current=1, matches=3)
        # (key, the match then shown)
        for key, current in [("Return", 2), ("Return", 3), ("Return", 1), ("shift+Return", 3), ("KP_Enter", 1)]:
            with self.subTest(key=key, current=current):
                mark = viewer.mark()
                viewer.key(key)
                self.assertEqual(viewer.wait_for("find", after=mark, current=current)["label"], f"{current} of 3")
        self.assertEqual(viewer.events("caption")[-1]["text"], "three")

        # The close button sits at the bar's end, in the window's corner.
        _, _, width, height = viewer.page_geometry()
        mark = viewer.mark()
        viewer.click(width - 14, height - 18)
        viewer.wait_for("find-bar", after=mark, open=False)


class FindBarLanguageTest(ViewerTestCase):

    def test_find_bar_speaks_the_locale_language(self):
        # (locale, the bar's texts, the count shown for two matches)
        cases = [
            ("ko_KR.UTF-8", ["찾기:", "이전", "다음", "대/소문자 구분"], "1/2", "일치하는 항목 없음",
             ["찾을 글", "찾기 막대 닫기"]),
            ("en_US.UTF-8", ["Find:", "Previous", "Next", "Match case"], "1 of 2", "No matches",
             ["Find text", "Close the find bar"]),
        ]
        book = self.make_book({"intro.htm": page("two", "<p>word and word</p>")})
        for locale, texts, count, nothing, names in cases:
            with self.subTest(locale=locale):
                viewer = self.start_viewer(book, env={"LANG": locale})
                viewer.wait_for("caption", text="two")
                viewer.key("ctrl+f")
                bar = viewer.wait_for("find-bar", open=True)
                self.assertEqual(bar["texts"], texts)
                # What a screen reader is told of the field and the close button.
                self.assertEqual(bar["accessible_names"], names)
                viewer.display.xdotool("type", "--delay", "30", "word")
                self.assertEqual(viewer.wait_for("find", text="word", current=1, matches=2)["label"], count)
                viewer.display.xdotool("type", "--delay", "30", "x")
                self.assertEqual(viewer.wait_for("find", text="wordx", matches=0)["label"], nothing)
                viewer.stop()


class FullScreenTest(ViewerTestCase):

    def wait_state(self, window, fullscreen):
        deadline = time.monotonic() + TIMEOUT
        while ("_NET_WM_STATE_FULLSCREEN" in self.display.window_state(window)) != fullscreen:
            if time.monotonic() > deadline:
                raise AssertionError(f"full screen did not become {fullscreen}: {self.display.window_state(window)}")
            time.sleep(POLL)

    def test_f11_toggles_the_main_window_full_screen(self):
        book = self.make_book({"intro.htm": page("intro")})
        viewer = self.start_viewer(book)
        viewer.wait_for("document")
        window = viewer.main_window()
        self.assertNotIn("_NET_WM_STATE_FULLSCREEN", self.display.window_state(window))
        viewer.key("F11")
        self.wait_state(window, True)
        _, _, width, height = self.display.window_geometry(window)
        self.assertEqual((width, height), self.display.size)
        self.assertEqual(viewer.windows(), [window])
        viewer.key("F11")
        self.wait_state(window, False)

    def test_escape_leaves_full_screen_and_is_the_pages_outside_it(self):
        book = self.make_book({"intro.htm": page("intro", "<p>press Escape</p>",
                                                 "document.onkeydown = function (e) {\n"
                                                 "  if (e.key == 'Escape') document.title = 'page got Escape'; };")})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="intro")
        window = viewer.main_window()
        viewer.key("F11")
        self.wait_state(window, True)
        viewer.key("Escape")
        self.wait_state(window, False)
        self.assertEqual(viewer.events("caption")[-1]["text"], "intro")
        viewer.key("Escape")
        viewer.wait_for("caption", text="page got Escape")
        self.assertNotIn("_NET_WM_STATE_FULLSCREEN", self.display.window_state(window))


class CloseKeysTest(ViewerTestCase):

    def test_ctrl_w_closes_the_window_it_is_pressed_in(self):
        book = self.make_book({
            "intro.htm": page("opener", "<p>press o</p>", "document.onkeydown = function (e) {\n"
                              "  if (e.key == 'o') window.open('p.htm', 'p', 'width=300,height=200'); };"),
            "p.htm": page("popup page"),
        })
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="opener")
        main = viewer.main_window()
        viewer.key("o")
        popup = viewer._wait_window(lambda w: w != main and self.display.is_viewable(w), TIMEOUT, "popup")
        viewer.key("ctrl+w", window=popup)
        deadline = time.monotonic() + TIMEOUT
        while popup in viewer.windows() and time.monotonic() < deadline:
            time.sleep(POLL)
        self.assertEqual(viewer.windows(), [main])
        viewer.key("ctrl+w")
        self.assertExitsCleanly(viewer)


if __name__ == "__main__":
    unittest.main()
