"""The library: the viewer without a book lists the books opened before by
title and picture, opens one by Enter, by the chooser (a book's start page,
its program or its autorun.inf) or by a folder dropped on it, lets the reader
remove one, and shows the books on mounted media as they come and go."""

import json
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

from viewer_harness import POLL, TIMEOUT, ViewerTestCase, _end, page


def coloured(title, rgb):
    """A start page filled with one colour, so its picture can be found."""
    colour = "#%02x%02x%02x" % rgb
    return page(title, head=f"<style>html, body {{ margin: 0; height: 100%; background: {colour}; }}</style>\n")


class LibraryTestCase(ViewerTestCase):

    def setUp(self):
        super().setUp()
        # One reader's state and data across the viewers a test starts.
        self.state = os.path.join(self.tmp, "state")
        self.data = os.path.join(self.tmp, "data")

    def reader_env(self, **extra):
        return {"XDG_STATE_HOME": self.state, "XDG_DATA_HOME": self.data, "GSETTINGS_BACKEND": "memory", **extra}

    def read_book(self, book):
        """Opens `book` from the command line until the library has kept it,
        then closes it; the kept event."""
        viewer = self.start_viewer(book, env=self.reader_env())
        kept = viewer.wait_for("library-book")
        viewer.close_by_window_manager()
        self.assertExitsCleanly(viewer)
        return kept

    def start_library(self, **env):
        viewer = self.start_viewer(None, "--library", env=self.reader_env(**env))
        return viewer, viewer.wait_for("library")

    def library_window(self, viewer, title="Library"):
        window = viewer.main_window()
        self.assertEqual(self.display.window_name(window), title)
        self.assertEqual(self.display.window_class(window), ["quire-viewer", "quire-viewer"])
        return window

    def book_window(self, viewer, library_window):
        """The window of the book opened from the library, now the viewer's main window."""
        viewer._main_window = viewer._wait_window(
            lambda w: w != library_window and self.display.is_viewable(w), TIMEOUT, "book's window")
        return viewer._main_window

    def window_named(self, viewer, name):
        return viewer._wait_window(lambda w: self.display.window_name(w) == name and self.display.is_viewable(w),
                                   TIMEOUT, f"window {name!r}")

    def colours_in(self, window):
        """The colours shown in `window`, with their pixel counts."""
        x, y, width, height = self.display.window_geometry(window)
        shot = self.display.screenshot(os.path.join(self.tmp, f"library-{time.monotonic_ns()}.png"))
        out = subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8", "-format", "%c",
                              "histogram:info:-"], capture_output=True, text=True, timeout=TIMEOUT).stdout
        return {tuple(bytes.fromhex(m.group(2))): int(m.group(1))
                for m in re.finditer(r"^\s*(\d+):.*#([0-9A-Fa-f]{6})", out, re.M)}


class LibraryTest(LibraryTestCase):

    BOOKS = (("algebra", {"intro.htm": coloured("Algebra for pupils", (200, 30, 30))}, "Algebra for pupils",
              (200, 30, 30)),
             # No title: the CD's label, else the folder's name.
             ("science", {"intro.htm": coloured("", (30, 160, 40)),
                          "autorun.inf": "[autorun]\r\nopen=Reader.exe\r\nlabel=SCIENCE CD\r\n",
                          "Reader.exe": "MZ"}, "SCIENCE CD", (30, 160, 40)),
             ("history", {"intro.htm": coloured("", (40, 60, 210))}, "history", (40, 60, 210)))

    def test_books_read_before_are_listed_by_title_and_picture_and_enter_opens_one(self):
        folders = []
        for folder, files, _, _ in self.BOOKS:
            book = self.make_book(files, folder=folder)
            kept = self.read_book(book)
            self.assertEqual(kept["folder"], book)
            self.assertTrue(kept["picture"], kept)
            folders.append(book)
        viewer, library = self.start_library()
        window = self.library_window(viewer)
        # Most recent first, each with its picture and when it was read.
        self.assertEqual([(b["title"], b["folder"], b["picture"]) for b in library["books"]],
                         [(title, book, True) for (_, _, title, _), book in reversed(list(zip(self.BOOKS, folders)))])
        for book in library["books"]:
            self.assertRegex(book["detail"], r"^Today, \d\d:\d\d$")
        self.assertIsNone(library["empty"])
        # The pictures are on screen: each start page's colour fills part of
        # the list.
        deadline = time.monotonic() + TIMEOUT
        while True:
            colours = self.colours_in(window)
            missing = [title for _, _, title, rgb in self.BOOKS if colours.get(rgb, 0) < 500]
            if not missing or time.monotonic() > deadline:
                break
            time.sleep(POLL)
        self.assertEqual(missing, [], f"pictures missing from the library\n{viewer.report()}")
        # The most recent is selected; Down, Enter opens the one below it.
        viewer.key("Down", "Return", window=window)
        start = viewer.wait_for("start")
        self.assertEqual((start["module_folder"], start["book_name"]), (folders[1] + "/", "Reader"))
        self.book_window(viewer, window)
        viewer.close_by_window_manager()
        self.assertExitsCleanly(viewer)

    def test_type_ahead_and_delete_remove_a_book_but_keep_what_it_saved(self):
        books = [self.make_book({"intro.htm": page(title)}, folder=folder)
                 for folder, title in (("one", "Maths"), ("two", "Music"), ("three", "Geography"))]
        for book in books:
            self.read_book(book)
        viewer, library = self.start_library()
        self.assertEqual([b["title"] for b in library["books"]], ["Geography", "Music", "Maths"])
        window = self.library_window(viewer)
        # "ma" finds Maths among the books; Delete asks, Return removes only.
        after = viewer.mark()
        viewer.key("m", "a", "Delete", window=window)
        box = self.window_named(viewer, "Remove from library")
        self.display.xdotool("windowactivate", "--sync", box)
        # The question's default is Cancel; Alt+R removes only.
        viewer.key("alt+r", window=box)
        removed = viewer.wait_for("library-remove", after=after)
        self.assertEqual((removed["folder"], removed["forget"], removed["ok"]), (books[0], False, True))
        listed = viewer.wait_for("library", after=after)
        self.assertEqual([b["title"] for b in listed["books"]], ["Geography", "Music"])
        viewer.key("Escape", window=window)
        self.assertExitsCleanly(viewer)
        self.assertEqual(viewer.events("start"), [])
        # What the book saved stays: its picture among it.
        with open(os.path.join(self.state, "quire-viewer", "library.json"), encoding="utf-8") as f:
            self.assertEqual([b["folder"] for b in json.load(f)["books"]], [books[2], books[1]])
        self.assertEqual(len([n for n in os.listdir(os.path.join(self.data, "quire-viewer", "books"))]), 3)

    def test_an_empty_library_says_what_to_do_in_the_readers_language(self):
        for lang, title, empty in (("C.UTF-8", "Library", "No books yet."), ("ko_KR.UTF-8", "서재", "아직 책이 없습니다.")):
            with self.subTest(lang):
                viewer, library = self.start_library(LANG=lang)
                self.assertEqual((library["title"], library["books"], library["media"]), (title, [], []))
                self.assertTrue(library["empty"].startswith(empty), library["empty"])
                viewer.key("Escape", window=self.library_window(viewer, title))
                self.assertExitsCleanly(viewer)
                self.assertEqual(viewer.events("start"), [])

    def test_a_folder_that_failed_to_open_is_not_kept(self):
        book = self.make_book({"notes.txt": "not a book"}, folder="nothing")
        viewer = self.start_viewer(book, env=self.reader_env())
        viewer.wait_for("start")
        # Long enough for the picture of a start page that had been shown.
        time.sleep(3)
        viewer.close_by_window_manager()
        self.assertExitsCleanly(viewer)
        self.assertEqual(viewer.events("library-book"), [])
        self.assertFalse(os.path.exists(os.path.join(self.state, "quire-viewer", "library.json")))


class LibraryDropTest(LibraryTestCase):

    def drag(self, path, onto):
        """Drags `path` from a file manager's window onto the window `onto`,
        with real pointer moves; whether the drop was taken."""
        program = os.environ.get("QUIRE_DRAG_SOURCE")
        if not program:
            raise AssertionError("QUIRE_DRAG_SOURCE names the test's drag source (tests/e2e/drag_source.c)")
        source = subprocess.Popen([program, path], env=self.display.env(), stdout=subprocess.PIPE, text=True,
                                  start_new_session=True)
        self.addCleanup(source.stdout.close)
        self.addCleanup(_end, source)
        self.assertEqual(source.stdout.readline().strip(), "ready")
        window = int(self.display.xdotool("search", "--sync", "--name", "^drag source$").split()[0])
        x, y, width, height = self.display.window_geometry(window)
        tx, ty, twidth, theight = self.display.window_geometry(onto)
        self.display.xdotool("mousemove", "--sync", x + width // 2, y + height // 2)
        self.display.xdotool("mousedown", "1")
        # The toolkit starts a drag once the pointer has moved a few pixels,
        # and the target hears of it in motion events.
        steps = 12
        for step in range(1, steps + 1):
            px = x + width // 2 + (tx + twidth // 2 - x - width // 2) * step // steps
            py = y + height // 2 + (ty + theight // 2 - y - height // 2) * step // steps
            self.display.xdotool("mousemove", "--sync", px, py)
            time.sleep(0.05)
        self.display.xdotool("mouseup", "1")
        return source.stdout.readline().strip()

    def test_a_folder_dropped_on_the_library_opens_its_book(self):
        book = self.make_book({"intro.htm": page("the dropped book")}, folder="dropped")
        viewer, _ = self.start_library()
        window = self.library_window(viewer)
        self.assertEqual(self.drag(book, window), "dropped")
        start = viewer.wait_for("start")
        self.assertEqual(start["module_folder"], book + "/")
        viewer.wait_for("caption", text="the dropped book")
        self.book_window(viewer, window)
        viewer.close_by_window_manager()
        self.assertExitsCleanly(viewer)


class LibraryMediaTest(LibraryTestCase):

    def mount_disc(self, files):
        """A disc-like medium: an ext2 image of `files` mounted read-only
        under /media, where the desktop shows media; its mount point."""
        if os.geteuid() != 0 or not shutil.which("mke2fs"):
            self.skipTest("mounting a disc image needs root and mke2fs")
        content = self.make_book(files, folder="disc-content")
        image = os.path.join(self.tmp, "disc.img")
        subprocess.run(["mke2fs", "-q", "-t", "ext2", "-d", content, image, "2M"], check=True,
                       capture_output=True, timeout=TIMEOUT)
        point = tempfile.mkdtemp(prefix="quire-e2e-disc-", dir="/media")
        self.addCleanup(os.rmdir, point)
        result = subprocess.run(["mount", "-o", "loop,ro", image, point], capture_output=True, text=True,
                                timeout=TIMEOUT)
        if result.returncode != 0:
            self.skipTest(f"no loop mount here: {result.stderr.strip()}")
        self.addCleanup(self.unmount, point)
        return point

    def unmount(self, point):
        if os.path.ismount(point):
            subprocess.run(["umount", point], capture_output=True, timeout=TIMEOUT)

    def test_a_disc_appears_in_the_library_while_it_is_mounted(self):
        viewer, library = self.start_library(GIO_USE_VOLUME_MONITOR="unix")
        self.assertEqual(library["media"], [])
        after = viewer.mark()
        point = self.mount_disc({"intro.htm": page("the disc's book"),
                                 "autorun.inf": "[autorun]\r\nopen=Reader.exe\r\nlabel=MATH DISC\r\n",
                                 "Reader.exe": "MZ"})
        shown = viewer.wait_for_event(lambda e: e["event"] == "library" and e["media"], after=after,
                                      what="the disc in the library")
        self.assertEqual([(m["title"], m["folder"]) for m in shown["media"]], [("MATH DISC", point)])
        after = viewer.mark()
        self.unmount(point)
        viewer.wait_for("library", after=after, media=[])
        viewer.key("Escape", window=self.library_window(viewer))
        self.assertExitsCleanly(viewer)


class LibraryFromABookTest(LibraryTestCase):

    def test_the_menus_library_shows_the_library_over_a_book_and_the_book_chosen_opens_in_a_viewer_of_its_own(self):
        other = self.make_book({"intro.htm": page("the other book")}, folder="other")
        self.read_book(other)
        book = self.make_book({"intro.htm": page("the book on display")}, folder="shown")
        viewer = self.start_viewer(book, env=self.reader_env())
        viewer.wait_for("library-book", folder=book)
        # Ctrl+O opens another book through the chooser.
        after = viewer.mark()
        viewer.key("ctrl+o")
        self.assertEqual(viewer.wait_for("toolkit-dialog", after=after)["widget"], "GtkFileChooserDialog")
        self.display.xdotool("key", "Escape")
        # The menu's second item is the library.
        after = viewer.mark()
        viewer.key("F10", "Down", "Return")
        library = viewer.wait_for("library", after=after)
        self.assertEqual([b["folder"] for b in library["books"]], [book, other])
        window = self.window_named(viewer, "Library")
        viewer.key("Down", "Return", window=window)
        opened = viewer.wait_for("open-book", after=after)
        self.assertEqual((opened["book"], opened["ok"]), (other, True))
        # The other viewer traces to the same file.
        self.assertEqual(viewer.wait_for("start", after=after)["module_folder"], other + "/")
        viewer.wait_for("caption", after=after, text="the other book")
        shown = viewer._wait_window(lambda w: True, TIMEOUT, "book's window")
        others = [w for w in self.display.client_windows()
                  if self.display.window_name(w) == "the other book"]
        self.assertEqual(len(others), 1)
        self.assertNotEqual(self.display.window_pid(others[0]), viewer.proc.pid)
        self.display.ask_window_manager_to_close(others[0])
        deadline = time.monotonic() + TIMEOUT
        while others[0] in self.display.client_windows() and time.monotonic() < deadline:
            time.sleep(POLL)
        self.assertNotIn(others[0], self.display.client_windows())
        # The book on display stays as it was.
        self.assertEqual(self.display.window_name(shown), "the book on display")
        viewer.close_by_window_manager()
        self.assertExitsCleanly(viewer)


class DeadEndTest(LibraryTestCase):
    """Where a book cannot start, its window says why in the reader's
    language and offers ways out: its pages, another book, the library."""

    def close_other_viewer(self, title):
        """Closes the window of the viewer that another one started."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            others = [w for w in self.display.client_windows() if self.display.window_name(w) == title]
            if others or time.monotonic() > deadline:
                break
            time.sleep(POLL)
        self.assertEqual(len(others), 1, f"no window {title!r}")
        self.display.ask_window_manager_to_close(others[0])
        while others[0] in self.display.client_windows() and time.monotonic() < deadline:
            time.sleep(POLL)
        self.assertNotIn(others[0], self.display.client_windows())

    def test_a_book_without_its_start_page_lists_its_pages_to_open_one(self):
        book = self.make_book({"Reader.exe": "MZ", "Data/main.htm": page("Main menu"),
                               "Data/unit2.htm": page("Unit 2")}, folder="math")
        for lang, heading in (("C.UTF-8", "This book's first page is missing"),
                              ("ko_KR.UTF-8", "이 책의 첫 페이지가 없습니다")):
            with self.subTest(lang):
                viewer = self.start_viewer(book, env=self.reader_env(LANG=lang))
                dead_end = viewer.wait_for("dead-end")
                self.assertEqual((dead_end["kind"], dead_end["heading"]), ("no-start-page", heading))
                self.assertEqual([(p["title"], p["path"]) for p in dead_end["pages"]],
                                 [("Main menu", os.path.join(book, "Data/main.htm")),
                                  ("Unit 2", os.path.join(book, "Data/unit2.htm"))])
                # The caption names the book, not the error.
                viewer.wait_for("caption", text="math")
                # The two ways out, then the first page found.
                viewer.key("Tab", "Tab", "Tab", "Return")
                viewer.wait_for("caption", text="Main menu")
                viewer.close_by_window_manager()
                self.assertExitsCleanly(viewer)
        # A book that did not start joins no library.
        self.assertFalse(os.path.exists(os.path.join(self.state, "quire-viewer", "library.json")))

    def test_library_from_a_folder_that_is_not_a_book(self):
        other = self.make_book({"intro.htm": page("a real book")}, folder="real")
        self.read_book(other)
        folder = self.make_book({"notes.txt": "no pages"}, folder="notes")
        viewer = self.start_viewer(folder, env=self.reader_env())
        dead_end = viewer.wait_for("dead-end")
        self.assertEqual((dead_end["kind"], dead_end["pages"]), ("not-a-book", []))
        # Captioned with the folder's name from the start, not the error.
        viewer.wait_for("document")
        self.assertEqual(self.display.window_name(viewer.main_window()), "notes", viewer.report())
        after = viewer.mark()
        viewer.key("Tab", "Tab", "Return")
        library = viewer.wait_for("library", after=after)
        self.assertEqual([b["folder"] for b in library["books"]], [other])
        viewer.key("Return", window=self.window_named(viewer, "Library"))
        self.assertEqual(viewer.wait_for("open-book", after=after)["book"], other)
        # The window that could not start its book closes once another opened.
        self.assertExitsCleanly(viewer)
        self.close_other_viewer("a real book")

    def test_choose_another_book_from_a_folder_that_is_not_a_book(self):
        other = self.make_book({"intro.htm": page("the chosen book")}, folder="chosen")
        folder = self.make_book({"notes.txt": "no pages"}, folder="notes")
        viewer = self.start_viewer(folder, env=self.reader_env())
        # Captioned with the folder's name from the start, not the error.
        viewer.wait_for("document")
        self.assertEqual(self.display.window_name(viewer.main_window()), "notes", viewer.report())
        after = viewer.mark()
        viewer.key("Tab", "Return")
        viewer.wait_for("book-chooser", after=after)
        chooser = self.window_named(viewer, "Open a book")
        time.sleep(1)
        viewer.key("ctrl+l", window=chooser)
        self.display.xdotool("type", "--delay", "10", os.path.join(other, "intro.htm"))
        time.sleep(1)
        viewer.key("Return", window=chooser)
        self.assertEqual(viewer.wait_for("open-book", after=after)["book"], os.path.join(other, "intro.htm"))
        self.assertExitsCleanly(viewer)
        self.close_other_viewer("the chosen book")


class MissingPageTest(LibraryTestCase):
    """A link to a page the book lacks shows, where the page was to be, what
    happened, with Back and the ways out; a missing picture, script or style
    sheet fails as in any browser."""

    BOOK = {
        "intro.htm": page("Contents", "<p>contents</p>",
                          "document.onkeydown = function (e) { if (e.key === 'g') location.href = 'Gone/lesson.htm'; };"),
        "parts.htm": page("With parts", "<img src='nothing.png' onerror=\"document.title = 'picture failed'\">",
                          head="<link rel='stylesheet' href='nothing.css'><script src='nothing.js'></script>\n"),
        "frames.htm": "<!DOCTYPE html>\n<html><head><meta charset='utf-8'><title>Lessons</title></head>\n"
                      "<frameset cols='30%,70%'><frame name='menu' src='menu.htm'>"
                      "<frame name='lesson' src='lesson1.htm'></frameset></html>\n",
        "menu.htm": page("Menu", "<p>menu</p>",
                         "document.onkeydown = function (e) { if (e.key === 'm') "
                         "parent.frames.lesson.location.href = 'lesson9.htm'; };"),
        "lesson1.htm": page("Lesson 1", "<p>lesson 1</p>"),
    }

    def test_a_missing_page_says_so_in_its_window_and_back_returns(self):
        book = self.make_book(self.BOOK, folder="reader")
        for lang, heading in (("C.UTF-8", "This page is missing from the book"),
                              ("ko_KR.UTF-8", "이 페이지는 책에 없습니다")):
            with self.subTest(lang):
                viewer = self.start_viewer(book, env=self.reader_env(LANG=lang))
                viewer.wait_for("caption", text="Contents")
                viewer.wait_for("place")
                after = viewer.mark()
                viewer.key("g")
                dead_end = viewer.wait_for("dead-end", after=after)
                self.assertEqual((dead_end["kind"], dead_end["heading"], dead_end["folder"], dead_end["looked_for"]),
                                 ("missing-page", heading, book + "/", os.path.join(book, "Gone/lesson.htm")))
                shown = viewer.wait_for("document", after=after)
                self.assertEqual(shown["url"], "file://" + os.path.join(book, "Gone/lesson.htm"))
                # The caption names the book, as its start page does.
                time.sleep(0.5)
                self.assertEqual(self.display.window_name(viewer.main_window()), "Contents", viewer.report())
                if lang == "C.UTF-8":
                    # Back is the first way on: the page the reader came from.
                    after = viewer.mark()
                    viewer.key("Tab", "Return")
                    self.assertEqual(viewer.wait_for("document", after=after)["url"],
                                     "file://" + os.path.join(book, "intro.htm"))
                # Closed on the missing page, the place stays the page before.
                viewer.close_by_window_manager()
                self.assertExitsCleanly(viewer)
                # The missing page is no place to continue at.
                self.assertEqual({e["url"] for e in viewer.events("place")},
                                 {"file://" + os.path.join(book, "intro.htm")}, viewer.report())

    def test_a_missing_frame_page_says_so_in_its_frame_and_the_library_is_a_way_out(self):
        other = self.make_book({"intro.htm": page("a real book")}, folder="real")
        self.read_book(other)
        book = self.make_book({**self.BOOK, "intro.htm": self.BOOK["frames.htm"]}, folder="reader")
        viewer = self.start_viewer(book, env=self.reader_env())
        viewer.wait_for("caption", text="Lessons")
        viewer.wait_for("library-book", folder=book)
        # The menu frame takes the key once clicked.
        viewer.click(x=40, y=200)
        after = viewer.mark()
        viewer.key("m")
        dead_end = viewer.wait_for("dead-end", after=after)
        self.assertEqual(dead_end["looked_for"], os.path.join(book, "lesson9.htm"))
        # In the frame: the frameset and its caption stay.
        time.sleep(0.5)
        self.assertEqual(self.display.window_name(viewer.main_window()), "Lessons", viewer.report())
        self.assertEqual(viewer.events("caption")[-1]["text"], "Lessons")
        # The frame's Library link (after Back and Choose another book).
        viewer.click(x=self.display.window_geometry(viewer.main_window())[2] // 2, y=10)
        after = viewer.mark()
        viewer.key("Tab", "Tab", "Tab", "Return")
        library = viewer.wait_for("library", after=after)
        self.assertEqual([b["folder"] for b in library["books"]], [book, other])
        viewer.key("Escape", window=self.window_named(viewer, "Library"))
        viewer.close_by_window_manager()
        self.assertExitsCleanly(viewer)

    def test_a_missing_picture_script_or_style_sheet_fails_as_in_a_browser(self):
        book = self.make_book({**self.BOOK, "intro.htm": self.BOOK["parts.htm"]}, folder="reader")
        viewer = self.start_viewer(book, env=self.reader_env())
        viewer.wait_for("caption", text="picture failed")
        viewer.wait_for("place")
        self.assertEqual(viewer.events("dead-end"), [])
        self.assertEqual([e["url"] for e in viewer.events("document")], ["file://" + os.path.join(book, "intro.htm")])


class ContinueTest(LibraryTestCase):
    """A book starts at its start page as always; a bar then offers to go on
    where the reader left off, or the book goes there at once when the
    reader always continues."""

    BOOK = {
        "intro.htm": page("Contents", "<p>contents</p>",
                          "document.onkeydown = function (e) { if (e.key === 'g') location.href = 'chapter7.htm'; };"),
        "chapter7.htm": page("Chapter 7", "<div style='height: 6000px'>chapter 7</div>",
                             "document.onkeydown = function (e) { if (e.key === 's') window.scrollTo(0, 1200); };"),
    }

    def read_to_chapter_7(self, viewer):
        viewer.wait_for("caption", text="Contents")
        after = viewer.mark()
        viewer.key("g")
        viewer.wait_for("caption", after=after, text="Chapter 7")
        viewer.wait_for("place", after=after, y=0)
        viewer.key("s")

    def close_at_chapter_7(self, viewer, book):
        viewer.close_by_window_manager()
        self.assertExitsCleanly(viewer)
        # Kept as the reader went, or at the close at the latest.
        kept = viewer.events("place")[-1]
        self.assertEqual((kept["url"], kept["y"]), ("file://" + os.path.join(book, "chapter7.htm"), 1200))

    def test_continuing_after_a_restart_by_the_bar_or_always(self):
        book = self.make_book(self.BOOK, folder="reader")
        viewer = self.start_viewer(book, env=self.reader_env())
        self.read_to_chapter_7(viewer)
        self.close_at_chapter_7(viewer, book)

        # The bar offers Chapter 7 for ten seconds; left alone, it goes.
        viewer = self.start_viewer(book, env=self.reader_env())
        offer = viewer.wait_for("continue-offer")
        self.assertEqual((offer["title"], offer["label"]), ("Chapter 7", "Continue: Chapter 7"))
        viewer.wait_for("continue-bar", timeout=15, why="timeout")
        self.assertEqual(viewer.events("continue"), [])
        self.assertEqual(self.display.window_name(viewer.main_window()), "Contents")
        self.read_to_chapter_7(viewer)
        self.close_at_chapter_7(viewer, book)

        # Clicked, it goes to the page and its scroll position.
        viewer = self.start_viewer(book, env=self.reader_env(LANG="ko_KR.UTF-8"))
        offer = viewer.wait_for("continue-offer")
        self.assertEqual(offer["label"], "이어서 읽기: Chapter 7")
        bx, by, bwidth, bheight = offer["button"]
        viewer.activate()
        self.display.xdotool("mousemove", "--sync", bx + bwidth // 2, by + bheight // 2, "click", "1")
        self.assertEqual(viewer.wait_for("continue")["how"], "bar")
        viewer.wait_for("caption", text="Chapter 7")
        viewer.wait_for("continue-bar", why="continued")
        self.close_at_chapter_7(viewer, book)

        # The library's setting: always continue, without the bar.
        library, _ = self.start_library()
        after = library.mark()
        library.key("alt+a", window=self.library_window(library))
        self.assertEqual(library.wait_for("library-setting", after=after)["continue_always"], True)
        library.key("Escape", window=self.library_window(library))
        self.assertExitsCleanly(library)
        viewer = self.start_viewer(book, env=self.reader_env())
        viewer.wait_for("caption", text="Contents")
        went = viewer.wait_for("continue")
        self.assertEqual((went["how"], went["y"]), ("always", 1200))
        viewer.wait_for("caption", text="Chapter 7")
        self.assertEqual(viewer.events("continue-offer"), [])
        self.close_at_chapter_7(viewer, book)

    FRAMES = {
        "intro.htm": "<!DOCTYPE html>\n<html><head><meta charset='utf-8'><title>Lessons</title></head>\n"
                     "<frameset cols='30%,70%'><frame name='menu' src='menu.htm'>"
                     "<frame name='lesson' src='lesson1.htm'></frameset></html>\n",
        "menu.htm": page("Menu", "<p>menu</p>",
                         "document.onkeydown = function (e) { if (e.key === 'n') "
                         "parent.frames.lesson.location.href = 'lesson7.htm'; };"),
        "lesson1.htm": page("Lesson 1", "<p>lesson 1</p>"),
        "lesson7.htm": page("Lesson 7", "<div style='height: 6000px'>lesson 7</div>",
                            "document.onkeydown = function (e) { if (e.key === 's') window.scrollTo(0, 900); };"),
    }

    def test_continuing_a_book_of_frames_brings_back_each_frames_page_and_scroll(self):
        book = self.make_book(self.FRAMES, folder="frames")
        top = "file://" + os.path.join(book, "intro.htm")
        menu, lesson7 = ("file://" + os.path.join(book, name) for name in ("menu.htm", "lesson7.htm"))
        viewer = self.start_viewer(book, env=self.reader_env())
        viewer.wait_for("caption", text="Lessons")
        viewer.wait_for("place")
        width = self.display.window_geometry(viewer.main_window())[2]
        # The menu frame turns the lesson frame's page; the lesson scrolls.
        viewer.click(x=40, y=200)
        viewer.key("n")
        viewer.wait_for_event(lambda e: e["event"] == "place" and e["frames"][1]["url"] == lesson7,
                              what="the lesson frame's page kept")
        viewer.click(x=width * 2 // 3, y=200)
        viewer.key("s")
        viewer.close_by_window_manager()
        self.assertExitsCleanly(viewer)
        kept = viewer.events("place")[-1]
        self.assertEqual((kept["url"], [(f["url"], f["y"]) for f in kept["frames"]]),
                         (top, [(menu, 0), (lesson7, 900)]), viewer.report())

        # The same top page with another page in a frame: the bar offers it.
        viewer = self.start_viewer(book, env=self.reader_env())
        offer = viewer.wait_for("continue-offer")
        self.assertEqual((offer["url"], offer["label"]), (top, "Continue: Lessons"))
        bx, by, bwidth, bheight = offer["button"]
        after = viewer.mark()
        viewer.activate()
        self.display.xdotool("mousemove", "--sync", bx + bwidth // 2, by + bheight // 2, "click", "1")
        self.assertEqual(viewer.wait_for("continue", after=after)["how"], "bar")
        # The frame's page and its scroll come back, as the place read next tells.
        restored = viewer.wait_for_event(
            lambda e: e["event"] == "place" and [(f["url"], f["y"]) for f in e["frames"]] == [(menu, 0),
                                                                                              (lesson7, 900)],
            after=after, what="the frames' pages and scroll restored")
        self.assertEqual(restored["url"], top)
        self.assertEqual(self.display.window_name(viewer.main_window()), "Lessons")
        viewer.close_by_window_manager()
        self.assertExitsCleanly(viewer)

    def test_forgetting_a_book_forgets_where_it_was_left(self):
        book = self.make_book(self.BOOK, folder="reader")
        viewer = self.start_viewer(book, env=self.reader_env())
        self.read_to_chapter_7(viewer)
        self.close_at_chapter_7(viewer, book)
        forget = subprocess.run([viewer.proc.args[0], "--forget", book], env=self.display.env(**self.reader_env()),
                                capture_output=True, text=True, timeout=TIMEOUT)
        self.assertEqual(forget.returncode, 0, forget.stderr)
        viewer = self.start_viewer(book, env=self.reader_env())
        viewer.wait_for("caption", text="Contents")
        viewer.wait_for("place")
        self.assertEqual(viewer.events("continue-offer"), [])


class OneWindowPerBookTest(LibraryTestCase):
    """On a session bus, a book already open comes forward instead of opening
    a second window; another book opens its own."""

    def setUp(self):
        super().setUp()
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               env=self.display.env(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               start_new_session=True)
        self.addCleanup(bus.stdout.close)
        self.addCleanup(_end, bus)
        self.bus = bus.stdout.readline().strip()
        self.assertTrue(self.bus, "dbus-daemon gave no address")

    def active_window(self):
        match = re.search(r"window id # (0x[0-9a-fA-F]+)", self.display.xprop_root("_NET_ACTIVE_WINDOW"))
        return int(match.group(1), 16) if match else None

    def test_a_second_start_of_a_book_raises_its_window(self):
        env = self.reader_env(DBUS_SESSION_BUS_ADDRESS=self.bus)
        book = self.make_book({"intro.htm": page("first book")}, folder="first")
        other = self.make_book({"intro.htm": page("second book")}, folder="second")
        first = self.start_viewer(book, env=env)
        self.assertEqual(first.wait_for("book-instance")["claim"], "owned")
        first.wait_for("caption", text="first book")
        window = first.main_window()
        second = self.start_viewer(other, env=env)
        self.assertEqual(second.wait_for("book-instance")["claim"], "owned")
        second.wait_for("caption", text="second book")
        second.activate()
        self.assertEqual(self.active_window(), second.main_window())

        again = self.start_viewer(book, env=env)
        self.assertEqual(again.wait_for("book-instance")["claim"], "elsewhere")
        self.assertExitsCleanly(again)
        self.assertEqual(again.events("start"), [])
        first.wait_for("raised")
        deadline = time.monotonic() + TIMEOUT
        while self.active_window() != window and time.monotonic() < deadline:
            time.sleep(POLL)
        self.assertEqual(self.active_window(), window)
        self.assertEqual(first.windows(), [window])
        for viewer in (first, second):
            viewer.close_by_window_manager()
            self.assertExitsCleanly(viewer)

    def test_without_a_session_bus_each_start_has_its_window(self):
        book = self.make_book({"intro.htm": page("a book")})
        viewer = self.start_viewer(book, env=self.reader_env(DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent"))
        self.assertEqual(viewer.wait_for("book-instance")["claim"], "no-bus")
        viewer.wait_for("caption", text="a book")


class LibraryChooserTest(LibraryTestCase):

    def test_the_chooser_opens_a_book_from_its_start_page_its_program_or_its_autorun(self):
        book = self.make_book({"Reader.htm": page("the chosen book"), "Reader.exe": "MZ",
                               "autorun.inf": "[autorun]\r\nopen=Reader.exe\r\n",
                               "pages/p1.htm": page("a page")}, folder="cd")
        for picked in ("Reader.htm", "Reader.exe", "autorun.inf"):
            with self.subTest(picked):
                viewer, _ = self.start_library()
                library = self.library_window(viewer)
                viewer.key("ctrl+o", window=library)
                self.assertEqual(viewer.wait_for("book-chooser")["title"], "Open a book")
                chooser = self.window_named(viewer, "Open a book")
                # The chooser reads its folder before it takes a typed name.
                time.sleep(1)
                viewer.key("ctrl+l", window=chooser)
                self.display.xdotool("type", "--delay", "10", os.path.join(book, picked))
                # It looks the typed name up before it takes Enter.
                time.sleep(1)
                viewer.key("Return", window=chooser)
                start = viewer.wait_for("start")
                self.assertEqual((start["module_folder"], start["book_name"]), (book + "/", "Reader"))
                viewer.wait_for("caption", text="the chosen book")
                viewer.wait_for("library-book", folder=book)
                self.book_window(viewer, library)
                viewer.close_by_window_manager()
                self.assertExitsCleanly(viewer)


if __name__ == "__main__":
    unittest.main()
