"""A lesson movie prints its worksheet as Flash Player printed it: the
movie's print action shows the desktop's print dialog for the movie's page,
and the page printed holds the movie's frame; no window opens for the print
address. The dialog is driven by keyboard as in test_dialogs: Down selects
"Print to File", which writes output.pdf in the viewer's working folder."""

import os
import re
import subprocess
import unittest

from test_compat import FLASH_OBJECT, PLAYER_START
from test_dialogs import WindowsTestCase
from test_movie_scripting import push
from test_movies import (CALL_METHOD, GET_URL2, GET_VARIABLE, NEW_OBJECT, STOP, action, do_action, fs_command, get_url,
                         movie)
from viewer_harness import TIMEOUT, page

# The stage's colour, as the movie helper sets it.
STAGE = (0x20, 0x40, 0x60)


def print_action(address, target):
    """print(target, option) as Flash stores it: a getURL of the address
    with the target as its window, both on the stack."""
    return push(address, target) + action(GET_URL2, b"\x00")


def print_num_action(address, level):
    """printNum(level, option): Flash stores the level's name as the window."""
    return get_url(address, f"_level{level}")


POP, SET_VARIABLE = 0x17, 0x1D


def job_method(name, *arguments):
    """pj.name(arguments), its answer left on the stack."""
    return push(*reversed(arguments), len(arguments), "pj") + action(GET_VARIABLE) + push(name) + action(CALL_METHOD)


def print_job():
    """pj = new PrintJob(); fscommand("started", pj.start());
    fscommand("added", pj.addPage(0)); pj.send(): the job of Flash's
    documentation, the page told what each method answered."""
    return (push("pj", 0, "PrintJob") + action(NEW_OBJECT) + action(SET_VARIABLE)
            + push("FSCommand:started") + job_method("start") + action(GET_URL2, b"\x00")
            + push("FSCommand:added") + job_method("addPage", 0) + action(GET_URL2, b"\x00")
            + job_method("send") + action(POP))


def worksheet_movie(printing):
    """Frame 1 stops and tells the page it is ready; frame 2, which the page
    goes to, runs the print action and tells the page."""
    return movie(8, [do_action(action(STOP), fs_command("ready", "")),
                     do_action(action(STOP), printing, fs_command("printing", ""))])


# The page turns the movie to its print frame at the key p, and tells what
# it saw of the movie in its title at the key s.
PRINT_PAGE = page("loading", FLASH_OBJECT.format(name="m", src="movie.swf"), """
var opened = 0;
var answers = [];
function m_DoFSCommand(command, args) {
  if (command === 'ready') document.title = 'ready';
  if (command === 'started' || command === 'added') answers.push(command + ' ' + args);
  if (command === 'printing') document.title = 'printing' + (answers.length ? ' ' + answers.join(' ') : '');
}
document.onkeydown = function (e) {
  var m = window.m;
  if (e.key === 'p') m.GotoFrame(1);
  if (e.key === 's') document.title = 'state frame ' + m.CurrentFrame() + ' of ' + m.TotalFrames();
};
""", head="<style>html, body { margin: 0; height: 100%; }</style>\n")


class MoviePrintTest(WindowsTestCase):

    def print_dialog(self, viewer):
        return self.window_named(viewer, "Print")

    def pdf_pixels(self, viewer):
        """The colours down the middle of the PDF's first page, rendered."""
        folder = os.path.dirname(viewer.trace_path)
        path = os.path.join(folder, "output.pdf")
        self.assertTrue(os.path.exists(path), viewer.report())
        result = subprocess.run(["pdftoppm", "-r", "36", "-f", "1", "-l", "1", "-singlefile", "-png", path,
                                 os.path.join(folder, "page")], capture_output=True, text=True, timeout=TIMEOUT)
        self.assertEqual(result.returncode, 0, result.stderr)
        os.remove(path)
        image = os.path.join(folder, "page.png")
        size = subprocess.run(["identify", "-format", "%w %h", image], capture_output=True, text=True,
                              timeout=TIMEOUT, check=True).stdout.split()
        width, height = int(size[0]), int(size[1])
        column = subprocess.run(["convert", image, "-crop", f"1x{height}+{width // 2}+0", "-depth", "8", "txt:-"],
                                capture_output=True, text=True, timeout=TIMEOUT, check=True).stdout
        return [tuple(bytes.fromhex(m)) for m in re.findall(r"#([0-9A-Fa-f]{6})", column)]

    def start_worksheet(self, movie_bytes):
        book = self.make_book({"intro.htm": PRINT_PAGE, "movie.swf": movie_bytes})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready", timeout=PLAYER_START)
        return viewer

    def press_print(self, viewer):
        mark = viewer.mark()
        viewer.key("p")
        return mark

    def printing_caption(self, viewer, mark):
        return viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("printing"),
                                     after=mark)["text"]

    def test_a_movies_print_action_prints_its_frame_through_the_dialog(self):
        viewer = self.start_worksheet(worksheet_movie(print_action("print:#bframe", "_root")))
        mark = self.press_print(viewer)
        viewer.key("Down", "alt+p", window=self.print_dialog(viewer))
        self.assertEqual(viewer.wait_for("print", after=mark), {"event": "print", "via": "movie", "answer": "print"})
        self.assertEqual(viewer.wait_for("printed", after=mark), {"event": "printed", "ok": True, "error": None})
        pixels = self.pdf_pixels(viewer)
        # The frame fills the page's width ("bframe"); the rest is paper.
        stage = [p for p in pixels if max(abs(a - b) for a, b in zip(p, STAGE)) <= 8]
        self.assertGreater(len(stage), len(pixels) // 10, viewer.report())
        self.assertIn((255, 255, 255), pixels)
        # No window opened for the address, and the console says what the
        # print could not give as Flash did (the movie has two frames).
        self.assertEqual(viewer.events("popup"), [], viewer.report())
        self.assertEqual(len(viewer.windows()), 1, viewer.report())
        self.assertIn("the frame shown is printed", viewer.stderr())

    def test_a_cancelled_dialog_prints_nothing_and_leaves_the_movie_as_it_was(self):
        viewer = self.start_worksheet(worksheet_movie(print_action("printasbitmap:#bmax", "_level0")))
        mark = self.press_print(viewer)
        viewer.key("Escape", window=self.print_dialog(viewer))
        self.assertEqual(viewer.wait_for("print", after=mark), {"event": "print", "via": "movie", "answer": "cancel"})
        mark = viewer.mark()
        viewer.key("s")
        self.assertEqual(viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("state"),
                                               after=mark)["text"], "state frame 1 of 2")
        self.assertEqual(viewer.events("printed"), [])
        self.assertEqual(viewer.events("popup"), [], viewer.report())
        self.assertFalse(os.path.exists(os.path.join(os.path.dirname(viewer.trace_path), "output.pdf")))

    def test_printNum_prints_its_level_and_leaves_the_movie_playing(self):
        # The player would load a movie from the address into the level.
        viewer = self.start_worksheet(worksheet_movie(print_num_action("print:#bmovie", 0)))
        mark = self.press_print(viewer)
        viewer.key("Down", "alt+p", window=self.print_dialog(viewer))
        self.assertEqual(viewer.wait_for("print", after=mark), {"event": "print", "via": "movie", "answer": "print"})
        viewer.wait_for("printed", after=mark, ok=True)
        pixels = self.pdf_pixels(viewer)
        self.assertTrue(any(max(abs(a - b) for a, b in zip(p, STAGE)) <= 8 for p in pixels), viewer.report())
        mark = viewer.mark()
        viewer.key("s")
        self.assertEqual(viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("state"),
                                               after=mark)["text"], "state frame 1 of 2")
        self.assertEqual(viewer.events("popup"), [], viewer.report())

    def test_a_flash_4_movie_prints_its_level_too(self):
        # Not scripted, the movie plays on to its second frame and prints.
        book = self.make_book({"intro.htm": PRINT_PAGE, "movie.swf": movie(4, [
            do_action(fs_command("ready", "")), do_action(action(STOP), print_num_action("print:#bframe", 0),
                                                          fs_command("printing", ""))])})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="printing", timeout=PLAYER_START)
        viewer.key("Down", "alt+p", window=self.print_dialog(viewer))
        self.assertEqual(viewer.wait_for("print"), {"event": "print", "via": "movie", "answer": "print"})
        viewer.wait_for("printed", ok=True)
        pixels = self.pdf_pixels(viewer)
        self.assertTrue(any(max(abs(a - b) for a, b in zip(p, STAGE)) <= 8 for p in pixels), viewer.report())
        self.assertEqual(viewer.events("popup"), [], viewer.report())

    def test_a_print_job_prints_its_page_once_the_reader_accepts_the_dialog(self):
        viewer = self.start_worksheet(worksheet_movie(print_job()))
        mark = self.press_print(viewer)
        # start() shows the dialog, and answers once it is closed.
        viewer.key("Down", "alt+p", window=self.print_dialog(viewer))
        self.assertEqual(viewer.wait_for("print", after=mark), {"event": "print", "via": "movie", "answer": "print"})
        self.assertEqual(self.printing_caption(viewer, mark), "printing started true added true")
        self.assertEqual(viewer.wait_for("printed", after=mark), {"event": "printed", "ok": True, "error": None})
        pixels = self.pdf_pixels(viewer)
        self.assertTrue(any(max(abs(a - b) for a, b in zip(p, STAGE)) <= 8 for p in pixels), viewer.report())
        self.assertEqual(len(viewer.events("print")), 1, viewer.report())
        self.assertEqual(viewer.events("popup"), [], viewer.report())

    def test_a_print_job_whose_dialog_is_cancelled_answers_false_and_prints_nothing(self):
        viewer = self.start_worksheet(worksheet_movie(print_job()))
        mark = self.press_print(viewer)
        viewer.key("Escape", window=self.print_dialog(viewer))
        self.assertEqual(viewer.wait_for("print", after=mark), {"event": "print", "via": "movie", "answer": "cancel"})
        self.assertEqual(self.printing_caption(viewer, mark), "printing started false added false")
        mark = viewer.mark()
        viewer.key("s")
        self.assertEqual(viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("state"),
                                               after=mark)["text"], "state frame 1 of 2")
        self.assertEqual(viewer.events("printed"), [])
        self.assertEqual(len(viewer.events("print")), 1, viewer.report())


# A page that asks for the print addresses itself, at the key w: a window,
# its own location, and a link.
ADDRESS_PAGE = page("loading", "<a id='link' href='print:#bmovie'>print</a>", """
document.onkeydown = function (e) {
  if (e.key !== 'w') return;
  var opened = window.open('print:#bframe', 'sheet', 'width=300,height=200');
  location.href = 'printasbitmap:#bmax';
  document.getElementById('link').click();
  setTimeout(function () { document.title = 'asked ' + (opened === null) + ' ' + location.href.split('/').pop(); }, 500);
};
window.onload = function () { document.title = 'ready'; };
""")


class PrintAddressTest(WindowsTestCase):

    def test_a_pages_print_address_opens_no_window_and_leaves_the_page(self):
        viewer = self.start_viewer(self.make_book({"intro.htm": ADDRESS_PAGE}))
        viewer.wait_for("caption", text="ready")
        mark = viewer.mark()
        viewer.key("w")
        self.assertEqual(viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("asked"),
                                               after=mark)["text"], "asked true intro.htm")
        self.assertEqual(viewer.events("popup"), [], viewer.report())
        self.assertEqual([e for e in viewer.events()[mark:] if e["event"] in ("request", "open", "document")], [],
                         viewer.report())
        self.assertEqual(len(viewer.windows()), 1, viewer.report())
        self.assertIn("no window is opened for print:#bframe", viewer.stderr())


if __name__ == "__main__":
    unittest.main()
