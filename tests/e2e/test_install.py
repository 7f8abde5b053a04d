"""The installed viewer: `cmake --install` into a temporary prefix, then the
viewer run from there finds its player and icons relative to that prefix;
the desktop entry, the metadata and the manual pages pass their validators."""

import configparser
import json
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

from test_popups import PLAYER_STATE, swf
from viewer_harness import TIMEOUT, ViewerTestCase, page, viewer_binary

APP_ID = "io.github.quireviewer.QuireViewer"
INSTALLED_FILES = [
    "bin/quire-viewer",
    "bin/quire-book",
    f"share/applications/{APP_ID}.desktop",
    f"share/metainfo/{APP_ID}.metainfo.xml",
    "share/man/man1/quire-viewer.1",
    "share/man/man1/quire-book.1",
    "share/locale/ko/LC_MESSAGES/quire-viewer.mo",
    "share/doc/quire-viewer/copyright",
    "share/quire-viewer/ruffle/ruffle.js",
    "share/quire-viewer/compat/quire-compat.js",
    f"share/icons/hicolor/16x16/apps/{APP_ID}.png",
    f"share/icons/hicolor/256x256/apps/{APP_ID}.png",
    f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
]


def run(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=TIMEOUT, **kwargs)


def build_dir():
    """The build tree the viewer under test was built in."""
    folder = os.path.dirname(os.path.realpath(viewer_binary()))
    while not os.path.exists(os.path.join(folder, "CMakeCache.txt")):
        if folder == "/":
            raise AssertionError(f"{viewer_binary()} lies in no CMake build tree")
        folder = os.path.dirname(folder)
    return folder


class InstalledTestCase(ViewerTestCase):
    """A display and one installation per class."""

    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="quire-e2e-prefix-")
        cmake = os.environ.get("QUIRE_CMAKE", "cmake")
        result = subprocess.run([cmake, "--install", build_dir(), "--prefix", cls.prefix],
                                capture_output=True, text=True, timeout=120)
        if result.returncode != 0:
            shutil.rmtree(cls.prefix, True)
            raise AssertionError(f"cmake --install failed: {result.stdout}{result.stderr}")
        cls.installed_viewer = os.path.join(cls.prefix, "bin", "quire-viewer")
        try:
            super().setUpClass()
        except BaseException:
            shutil.rmtree(cls.prefix, True)
            raise

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.prefix, True)


class InstallTest(InstalledTestCase):

    def test_install_lays_out_the_prefix(self):
        for relative in INSTALLED_FILES:
            with self.subTest(relative):
                self.assertTrue(os.path.isfile(os.path.join(self.prefix, relative)), relative)
        for program in ("quire-viewer", "quire-book"):
            self.assertTrue(os.access(os.path.join(self.prefix, "bin", program), os.X_OK))
        # The browser loads only the player's code; its source maps stay out.
        self.assertEqual([n for n in os.listdir(os.path.join(self.prefix, "share/quire-viewer/ruffle"))
                          if not n.endswith((".js", ".wasm"))], [])

    def test_desktop_entry_passes_its_validator_and_offers_the_viewer_for_book_cds(self):
        path = os.path.join(self.prefix, "share/applications", APP_ID + ".desktop")
        result = run("desktop-file-validate", path)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(path, encoding="utf-8")
        desktop = entry["Desktop Entry"]
        # A book's CD, not Windows programs: those belong to Wine.
        self.assertEqual(desktop["MimeType"], "x-content/win32-software;")
        self.assertEqual(desktop["Exec"], "quire-viewer %f")
        self.assertTrue(os.access(os.path.join(self.prefix, "bin", desktop["TryExec"]), os.X_OK))
        self.assertEqual(desktop["Icon"], APP_ID)
        # The window class the viewer gives its windows (test_window checks it).
        self.assertEqual(desktop["StartupWMClass"], "quire-viewer")

    def test_metadata_passes_appstream_validation(self):
        # The tree check also finds the desktop entry the metadata launches.
        result = run("appstreamcli", "validate-tree", "--no-net", self.prefix)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("Validation was successful", result.stdout)

    def test_manual_pages_format_without_warnings(self):
        for name in ("quire-viewer", "quire-book"):
            with self.subTest(name):
                page_file = os.path.join(self.prefix, "share/man/man1", name + ".1")
                # As lintian formats them.
                result = run("man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page_file,
                             env={**os.environ, "LC_ALL": "C.UTF-8", "MANROFFSEQ": "", "MANWIDTH": "80"})
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                shown = run("man", "-l", page_file, env={**os.environ, "MANWIDTH": "80"}).stdout
                self.assertIn(name, shown)

    def test_licences_credit_the_viewer_and_its_player(self):
        with open(os.path.join(self.prefix, "share/doc/quire-viewer/copyright"), encoding="utf-8") as f:
            copyright = f.read()
        for text in ("The Quire Viewer authors", "License: MIT", "Ruffle LLC", "License: MIT or Apache-2.0"):
            self.assertIn(text, copyright)

    def test_installed_viewer_plays_a_book_with_its_player_and_icon(self):
        stage = (0x33, 0x99, 0xCC)
        book = self.make_book({
            "intro.htm": page("loading", "<embed src='movie.swf' width='100%' height='100%'>", PLAYER_STATE,
                              head="<style>html, body { margin: 0; height: 100%; }</style>\n"),
            "movie.swf": swf(stage),
        })
        viewer = self.start_viewer(book, program=self.installed_viewer)
        self.assertEqual(viewer.wait_for("start")["start_page"], os.path.join(book, "intro.htm"))
        viewer.wait_for_event(lambda e: e["event"] == "caption" and "player loaded" in e["text"],
                              what="the player loaded from the installation")
        x, y, width, height = viewer.page_geometry()
        point = (x + width // 2, y + height // 2)
        shot = self.display.wait_for_pixel(os.path.join(self.tmp, "movie.png"), *point, stage)
        self.assertEqual(self.display.pixel(shot, *point), stage, f"{shot}\n{viewer.report()}")
        # The icon comes from the installation's icon theme.
        icon = subprocess.run(["xprop", "-id", str(viewer.main_window()), "-notype", "_NET_WM_ICON"],
                              env=self.display.env(), capture_output=True, text=True, timeout=TIMEOUT).stdout
        sizes = re.findall(r"Icon \((\d+) x \d+\)", icon)
        for size in ("16", "48", "128"):
            self.assertIn(size, sizes)

    def test_installed_viewer_gives_pages_the_compatibility_layer(self):
        book = self.make_book({"intro.htm": page("loading", "", "document.title = typeof ActiveXObject;")})
        viewer = self.start_viewer(book, program=self.installed_viewer)
        viewer.wait_for("caption", text="function")

    def test_installed_viewer_speaks_the_locale_language_from_the_installation(self):
        book = self.make_book({"intro.htm": page("page")})
        viewer = self.start_viewer(book, program=self.installed_viewer, env={"LANG": "ko_KR.UTF-8"})
        viewer.wait_for("caption", text="page")
        viewer.key("ctrl+f")
        self.assertEqual(viewer.wait_for("find-bar", open=True)["texts"], ["찾기:", "이전", "다음", "대/소문자 구분"])


class LibraryStartTest(InstalledTestCase):
    """Started without a book from its installation (a menu, a launcher), the
    viewer shows the library; its own folder is no book."""

    TITLE = "Library"

    def start_without_book(self, recent=None, env=None):
        """The installed viewer without a book; `recent` is the list of recent
        books an earlier viewer kept, if any."""
        self.state = os.path.join(self.tmp, "state")
        if recent is not None:
            os.makedirs(os.path.join(self.state, "quire-viewer"))
            with open(os.path.join(self.state, "quire-viewer", "recent"), "w", encoding="utf-8") as f:
                f.write("".join(book + "\n" for book in recent))
        # The chooser keeps its settings in memory: there is no D-Bus here.
        return self.start_viewer(None, program=self.installed_viewer,
                                 env={"XDG_STATE_HOME": self.state, "GSETTINGS_BACKEND": "memory", **(env or {})})

    def library_books(self):
        with open(os.path.join(self.state, "quire-viewer", "library.json"), encoding="utf-8") as f:
            return [book["folder"] for book in json.load(f)["books"]]

    def library_window(self, viewer, title=TITLE):
        window = viewer.main_window()
        self.assertEqual(self.display.window_name(window), title)
        self.assertEqual(self.display.window_class(window), ["quire-viewer", "quire-viewer"])
        return window

    def test_without_a_book_the_library_opens_and_closing_it_ends_quietly(self):
        viewer = self.start_without_book()
        library = viewer.wait_for("library")
        self.assertEqual((library["title"], library["books"]), (self.TITLE, []))
        viewer.key("Escape", window=self.library_window(viewer))
        self.assertExitsCleanly(viewer)
        self.assertEqual(viewer.events("start"), [])

    def test_the_library_speaks_the_locale_language(self):
        viewer = self.start_without_book(env={"LANG": "ko_KR.UTF-8"})
        self.assertEqual(viewer.wait_for("library")["title"], "서재")
        viewer.key("Escape", window=self.library_window(viewer, "서재"))
        self.assertExitsCleanly(viewer)

    def test_the_recent_books_of_an_earlier_viewer_join_the_library_and_enter_opens_the_last(self):
        last = self.make_book({"intro.htm": page("the last book")}, folder="last")
        earlier = self.make_book({"intro.htm": page("an earlier book")}, folder="earlier")
        viewer = self.start_without_book(recent=[last, os.path.join(self.tmp, "gone"), earlier])
        library = viewer.wait_for("library")
        # Books that are gone are not offered.
        self.assertEqual([book["folder"] for book in library["books"]], [last, earlier])
        window = self.library_window(viewer)
        viewer.key("Return", window=window)
        start = viewer.wait_for("start")
        self.assertEqual(start["module_folder"], last + "/")
        viewer.wait_for("caption", text="the last book")
        viewer.wait_for("library-book", folder=last, title="the last book")
        # A book that is away stays in the library for its return.
        self.assertEqual(self.library_books(), [last, os.path.join(self.tmp, "gone"), earlier])

    def test_a_book_opened_joins_the_library(self):
        book = self.make_book({"Reader.exe": "MZ", "Reader.htm": page("page")}, folder="cdrom")
        self.state = os.path.join(self.tmp, "state")
        viewer = self.start_viewer(book, program=self.installed_viewer, env={"XDG_STATE_HOME": self.state})
        viewer.wait_for("library-book", folder=book, title="page")
        self.assertEqual(self.library_books(), [book])

    def test_a_viewer_lying_in_a_book_takes_that_folder_as_its_book(self):
        book = self.make_book({"intro.htm": page("page")}, folder="cdrom")
        shutil.copy(self.installed_viewer, os.path.join(book, "Reader.exe"))
        self.state = os.path.join(self.tmp, "state")
        viewer = self.start_viewer(None, program=os.path.join(book, "Reader.exe"), env={"XDG_STATE_HOME": self.state})
        start = viewer.wait_for("start")
        self.assertEqual((start["module_folder"], start["book_name"]), (book + "/", "Reader"))
        viewer.wait_for("caption", text="page")
        # Past the moment a book joins the library.
        time.sleep(3)
        self.assertEqual(viewer.events("library"), [])
        self.assertEqual(viewer.events("library-book"), [])
        # As before this viewer existed: nothing is remembered.
        self.assertFalse(os.path.exists(self.state))


if __name__ == "__main__":
    unittest.main()
