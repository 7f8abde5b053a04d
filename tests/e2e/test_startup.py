"""Start-up: the command line, the book's name and folder, the start page."""

import os
import subprocess
import tempfile
import unittest

from viewer_harness import ViewerTestCase, file_url, page, viewer_binary, write_tree


class CommandLineTest(unittest.TestCase):
    """Answers that need no display: GTK would abort without one."""

    def run_viewer(self, *args, display=None, lang="C.UTF-8"):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE") and not k.startswith("LC_")}
        env["LANG"] = lang
        if display:
            env["DISPLAY"] = display
        return subprocess.run([viewer_binary(), *args], env=env, capture_output=True, text=True, timeout=20)

    def test_help_without_display(self):
        for option in ("--help", "-h"):
            with self.subTest(option=option):
                result = self.run_viewer(option)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTrue(result.stdout.startswith("usage: quire-viewer"), result.stdout)
                for word in ("--trace FILE", "--encoding NAME", "BOOK"):
                    self.assertIn(word, result.stdout)
                self.assertEqual(result.stderr, "")

    def test_version_without_display(self):
        result = self.run_viewer("--version")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertRegex(result.stdout, r"^quire-viewer \d+\.\d+\.\d+\n$")

    def test_help_wins_over_a_book(self):
        result = self.run_viewer("/nonexistent/book", "--help")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(result.stdout.startswith("usage: quire-viewer"))

    def test_bad_usage_exits_2_without_display(self):
        cases = {
            "unknown option": ["--frobnicate"],
            "option without value": ["--trace"],
            "two books": ["/tmp", "/usr"],
            "missing book": ["/nonexistent/book"],
        }
        for name, args in cases.items():
            with self.subTest(name):
                result = self.run_viewer(*args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertIn("quire-viewer:", result.stderr)

    def test_clear_failures(self):
        """Each failure before the window: its exit code and one line that says why."""
        with tempfile.TemporaryDirectory() as book:
            write_tree(book, {"intro.htm": page("intro")})
            # (name, arguments, DISPLAY, exit code, the line on stderr)
            cases = [
                ("trace in a missing folder", ["--trace", "/nonexistent/trace.jsonl", book], None, 2,
                 "quire-viewer: cannot write the trace to /nonexistent/trace.jsonl: No such file or directory"),
                ("trace that is a folder", ["--trace", book, book], None, 2,
                 f"quire-viewer: cannot write the trace to {book}: Is a directory"),
                ("encoding the system does not know", ["--encoding", "NOSUCH", book], None, 2,
                 "quire-viewer: unknown encoding NOSUCH"),
                ("no display", [book], None, 1, "quire-viewer: cannot open a display: DISPLAY is not set"),
                # No X server listens on display 4095 here.
                ("a display that is not there", [book], ":4095", 1, "quire-viewer: cannot open display :4095"),
            ]
            for name, args, display, code, line in cases:
                with self.subTest(name):
                    result = self.run_viewer(*args, display=display)
                    self.assertEqual(result.returncode, code, result.stderr)
                    self.assertEqual(result.stderr, line + "\n")
                    self.assertEqual(result.stdout, "")


    def test_answers_in_the_locale_language(self):
        """The command line's answers are the viewer's own texts: in the
        reader's language, the option names as they are."""
        # (arguments, exit code, where the answer goes, how it begins)
        cases = [
            (["--help"], 0, "stdout", "사용법: quire-viewer [--trace FILE] [--encoding NAME] [BOOK]\n"),
            (["--frobnicate"], 2, "stderr", "quire-viewer: 알 수 없는 옵션 --frobnicate\n사용법: quire-viewer"),
            (["--trace"], 2, "stderr", "quire-viewer: --trace에는 값이 필요합니다\n"),
            (["/nonexistent/book"], 2, "stderr", "quire-viewer: /nonexistent/book에 책이 없습니다\n"),
            (["/tmp"], 1, "stderr", "quire-viewer: 디스플레이를 열 수 없습니다: DISPLAY가 설정되지 않았습니다\n"),
        ]
        for args, code, stream, start in cases:
            with self.subTest(args=args):
                result = self.run_viewer(*args, lang="ko_KR.UTF-8")
                self.assertEqual(result.returncode, code, result.stderr)
                self.assertTrue(getattr(result, stream).startswith(start), getattr(result, stream))


def start_page_fixture(*names):
    """A book folder holding Reader.exe and pages titled by their own path."""
    files = {"Reader.exe": "MZ"}
    for name in names:
        files[name] = page(f"page {name}")
    return files


class StartPageTest(ViewerTestCase):

    def assertStartsOn(self, viewer, book, expected):
        start = viewer.wait_for("start")
        path = os.path.join(book, expected)
        self.assertEqual(start["start_page"], path, viewer.report())
        self.assertEqual(start["url"], file_url(path))
        document = viewer.wait_for("document")
        self.assertEqual(document["url"], file_url(path), viewer.report())
        # The document shown is that file, not another that merely shares its name.
        viewer.wait_for("caption", text=f"page {expected}")

    def test_first_existing_candidate_wins(self):
        # (files in the book, start page expected)
        cases = [
            (["intro.htm", "Reader.htm", "Reader/EBook.htm"], "intro.htm"),
            (["Reader.htm", "Reader/EBook.htm"], "Reader.htm"),
            (["Reader/EBook.htm"], "Reader/EBook.htm"),
            (["INTRO.HTM", "Reader.htm"], "INTRO.HTM"),
            (["reader.HTM", "Reader/EBook.htm"], "reader.HTM"),
            (["READER/ebook.htm"], "READER/ebook.htm"),
            # Only these three names count, however they are spelled.
            (["index.htm", "intro.html", "Reader/EBook.htm"], "Reader/EBook.htm"),
        ]
        for number, (names, expected) in enumerate(cases):
            with self.subTest(files=names):
                book = self.make_book(start_page_fixture(*names), folder=f"book{number}")
                viewer = self.start_viewer(book)
                start = viewer.wait_for("start")
                self.assertEqual(start["book_name"], "Reader")
                self.assertEqual(start["module_folder"], book + "/")
                self.assertStartsOn(viewer, book, expected)
                viewer.stop()

    def test_without_any_candidate_the_last_is_navigated_to(self):
        book = self.make_book({"Reader.exe": "MZ", "other.htm": page("other")})
        viewer = self.start_viewer(book)
        start = viewer.wait_for("start")
        self.assertEqual(start["start_page"], os.path.join(book, "Reader/EBook.htm"))
        self.assertEqual(start["url"], file_url(os.path.join(book, "Reader/EBook.htm")))
        viewer.wait_for("request", text=start["url"])
        # No dialog about it: the viewer stays up with a page that names the
        # pages looked for and the folder, and says the same on stderr. The
        # caption names the book (its folder here), not what is amiss.
        why = f"no start page in {book}/: looked for intro.htm, Reader.htm and Reader/EBook.htm"
        dead_end = viewer.wait_for("dead-end")
        self.assertEqual((dead_end["kind"], dead_end["folder"]), ("no-start-page", book + "/"))
        self.assertEqual([p["title"] for p in dead_end["pages"]], ["other"])
        viewer.wait_for("caption", text="book")
        self.assertEqual(self.display.window_name(viewer.main_window()), "book")
        self.assertTrue(viewer.alive(), viewer.report())
        self.assertEqual(viewer.events("message"), [])
        self.assertIn(f"quire-viewer: {why}\n", viewer.stderr())

    def test_book_given_as_folder_or_file(self):
        # (files, argument relative to the book folder, book name expected, start page expected)
        cases = [
            ("folder with one program", {"Reader.exe": "MZ", "Reader.htm": page("page Reader.htm")},
             "", "Reader", "Reader.htm"),
            ("the update agent is no book program",
             {"Reader.exe": "MZ", "ZODaziviDoviz.exe": "MZ", "Reader.htm": page("page Reader.htm")},
             "", "Reader", "Reader.htm"),
            ("folder without program", {"Shelf.htm": page("page Shelf.htm")}, "", "Shelf", "Shelf.htm"),
            ("folder with two programs, one with its start page",
             {"Reader.exe": "MZ", "Other.exe": "MZ", "Shelf.htm": page("page Shelf.htm"),
              "Reader.htm": page("page Reader.htm")},
             "", "Reader", "Reader.htm"),
            ("folder with two programs, neither with its start page",
             {"Reader.exe": "MZ", "Other.exe": "MZ", "Shelf.htm": page("page Shelf.htm")},
             "", "Shelf", "Shelf.htm"),
            ("trailing slash", {"Shelf.htm": page("page Shelf.htm")}, "/", "Shelf", "Shelf.htm"),
            ("the program itself", {"Reader.exe": "MZ", "Reader.htm": page("page Reader.htm")},
             "/Reader.exe", "Reader", "Reader.htm"),
            ("another file in the folder",
             {"Reader.exe": "MZ", "Math.exe": "MZ", "Reader.htm": page("page Reader.htm"),
              "Math.htm": page("page Math.htm")},
             "/Math.exe", "Math", "Math.htm"),
        ]
        for number, (name, files, suffix, book_name, expected) in enumerate(cases):
            with self.subTest(name):
                book = write_tree(os.path.join(self.tmp, f"case{number}", "Shelf"), files)
                viewer = self.start_viewer(book + suffix)
                start = viewer.wait_for("start")
                self.assertEqual(start["book_name"], book_name, viewer.report())
                self.assertEqual(start["module_folder"], book + "/")
                self.assertStartsOn(viewer, book, expected)
                viewer.stop()

    def test_start_page_in_book_folder_with_blank_and_hangul(self):
        book = self.make_book({"intro.htm": page("page intro.htm")}, folder="내 책 1")
        viewer = self.start_viewer(book)
        start = viewer.wait_for("start")
        self.assertEqual(start["book_name"], "내 책 1")
        # The trace speaks of the path as written, not percent-escaped.
        self.assertEqual(start["url"], "file://" + book + "/intro.htm")
        self.assertStartsOn(viewer, book, "intro.htm")
        self.assertEqual(viewer.wait_for("document")["page_folder"], book)


class CdRootTest(ViewerTestCase):
    """A book's CD as the desktop hands it over: its root folder, with an
    installer, the book's program, often an autorun.inf, and the pages."""

    def test_the_book_on_a_cd_root_is_found(self):
        # (name, files besides the pages, module folder relative to the CD,
        #  book name, start page relative to the CD)
        pages = {"Reader.htm": page("page Reader.htm"), "Books/Math/Math.htm": page("page Books/Math/Math.htm")}
        cases = [
            ("autorun.inf in other letter case, with parameters",
             {"AUTORUN.INF": "[AutoRun]\r\nOPEN=reader.EXE /cd\r\nICON=reader.ico\r\n"},
             "", "Reader", "Reader.htm"),
            ("autorun.inf opens a program in a folder",
             {"Autorun.inf": "[autorun]\nopen=\"Books\\Math\\Math.exe\" -x\n", "Books/Math/Math.exe": "MZ"},
             "Books/Math/", "Math", "Books/Math/Math.htm"),
            ("several programs, one with its start page", {}, "", "Reader", "Reader.htm"),
        ]
        for number, (name, files, folder, book_name, start_page) in enumerate(cases):
            with self.subTest(name):
                cd = self.make_book({"setup.exe": "MZ", "Reader.exe": "MZ", **pages, **files}, folder=f"cdrom{number}")
                viewer = self.start_viewer(cd)
                start = viewer.wait_for("start")
                self.assertEqual(start["module_folder"], os.path.join(cd, folder), viewer.report())
                self.assertEqual(start["book_name"], book_name, viewer.report())
                self.assertEqual(start["start_page"], os.path.join(cd, start_page))
                viewer.wait_for("caption", text=f"page {start_page}")
                viewer.stop()

    def test_a_cd_root_without_any_start_page_is_named_after_its_folder(self):
        cd = self.make_book({"setup.exe": "MZ", "Reader.exe": "MZ", "other.htm": page("other")}, folder="cdrom")
        viewer = self.start_viewer(cd)
        start = viewer.wait_for("start")
        self.assertEqual(start["book_name"], "cdrom", viewer.report())
        self.assertEqual(start["start_page"], os.path.join(cd, "cdrom/EBook.htm"))
        self.assertIn(f"no start page in {cd}/: looked for intro.htm, cdrom.htm and cdrom/EBook.htm", viewer.stderr())
        # The window is captioned with the book's name from the start, and the
        # page that says what happened leaves it so.
        viewer.wait_for("document")
        self.assertEqual(self.display.window_name(viewer.main_window()), "cdrom", viewer.report())
        self.assertEqual([e["text"] for e in viewer.events("caption") if e["text"] != "cdrom"], [], viewer.report())


if __name__ == "__main__":
    unittest.main()
