"""The Debian package: built with CPack from the build under test, checked
by lintian, then unpacked into a temporary root, whose viewer shows a book.
lintian takes longest; it checks the package while the viewer runs."""

import glob
import os
import shutil
import subprocess
import tempfile
import unittest

from test_install import build_dir
from viewer_harness import ViewerTestCase, page


def run(*args, timeout=600):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout)


def field(deb, name):
    return run("dpkg-deb", "-f", deb, name).stdout.strip()


class PackageTest(ViewerTestCase):

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="quire-e2e-package-")
        try:
            cpack = os.environ.get("QUIRE_CPACK", "cpack")
            result = run(cpack, "-G", "DEB", "--config", os.path.join(build_dir(), "CPackConfig.cmake"),
                         "-B", cls.work)
            debs = glob.glob(os.path.join(cls.work, "*.deb"))
            if result.returncode != 0 or len(debs) != 1:
                raise AssertionError(f"cpack failed ({result.returncode}, {debs}): {result.stdout}{result.stderr}")
            cls.deb = debs[0]
            cls.lintian = subprocess.Popen(["lintian", "--fail-on", "error", cls.deb], stdout=subprocess.PIPE,
                                           stderr=subprocess.STDOUT, text=True)
            cls.root = os.path.join(cls.work, "root")
            result = run("dpkg-deb", "-x", cls.deb, cls.root)
            if result.returncode != 0:
                raise AssertionError(f"dpkg-deb -x failed: {result.stderr}")
            super().setUpClass()
        except BaseException:
            if getattr(cls, "lintian", None):
                cls.lintian.kill()
                cls.lintian.communicate()
            shutil.rmtree(cls.work, True)
            raise

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        if cls.lintian.poll() is None:
            cls.lintian.kill()
        cls.lintian.communicate()
        shutil.rmtree(cls.work, True)

    def test_lintian_finds_no_errors(self):
        output, _ = self.lintian.communicate(timeout=300)
        errors = [line for line in output.splitlines() if line.startswith("E:")]
        self.assertEqual((self.lintian.returncode, errors), (0, []), output)

    def test_dependencies_come_from_the_binaries_and_name_the_media_decoders_and_fonts(self):
        depends = [d.strip().split(" ")[0] for d in field(self.deb, "Depends").split(",")]
        # dpkg-shlibdeps found what the programs link.
        for library in ("libwxgtk-webview3.2-1", "libwxbase3.2-1", "libgtk-3-0"):
            self.assertIn(library, depends)
        self.assertEqual(len([d for d in depends if d.startswith("libwebkit2gtk-4.")]), 1, depends)
        for decoders in ("gstreamer1.0-plugins-good", "gstreamer1.0-plugins-ugly", "gstreamer1.0-libav"):
            self.assertIn(decoders, depends)
        self.assertIn("fonts-nanum", depends)
        self.assertIn("fonts-liberation2 | fonts-liberation", field(self.deb, "Depends"))
        self.assertEqual(field(self.deb, "Recommends"), "gstreamer1.0-plugins-bad, fonts-nanum-coding")

    def test_an_unpacked_viewer_shows_a_book(self):
        # Named to run first (unittest sorts by name), while lintian works.
        book = self.make_book({"Reader.exe": "MZ", "Reader.htm": page("a packaged page")}, folder="cdrom")
        viewer = self.start_viewer(book, program=os.path.join(self.root, "usr/bin/quire-viewer"))
        start = viewer.wait_for("start")
        self.assertEqual((start["module_folder"], start["book_name"]), (book + "/", "Reader"))
        viewer.wait_for("caption", text="a packaged page")
        self.assertEqual(self.display.window_class(viewer.main_window()), ["quire-viewer", "quire-viewer"])
        viewer.close_by_window_manager()
        self.assertExitsCleanly(viewer)


if __name__ == "__main__":
    unittest.main()
