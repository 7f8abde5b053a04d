"""A lesson movie prints its worksheet as Flash Player printed it: the
movie's print action shows the desktop's print dialog for the movie's page,
and the page printed holds the movie's frame; no window opens for the print
address. The dialog is driven by keyboard as in test_dialogs: Down selects
"Print to File", which writes output.pdf in the viewer's working folder."""

import os
import re
import struct
import subprocess
import unittest

from test_compat import FLASH_OBJECT, PLAYER_START
from test_dialogs import WindowsTestCase
from test_input_methods import abc_strings, stage_rect, u30
from test_movie_scripting import push
from test_movies import (CALL_METHOD, GET_URL2, GET_VARIABLE, NEW_OBJECT, STOP, action, do_action, fs_command, get_url,
                         movie, tag, u16)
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


class AbcPool:
    """An ActionScript 3 constant pool, each entry made as it is first named:
    strings, package namespaces, namespace sets and names."""

    def __init__(self):
        self.strings, self.namespaces, self.sets, self.names = {}, {}, {}, {}

    @staticmethod
    def add(table, key):
        return table.setdefault(key, len(table) + 1)

    def string(self, value):
        return self.add(self.strings, value)

    def namespace(self, package):
        return self.add(self.namespaces, self.string(package))

    def qname(self, name, package=""):
        return self.add(self.names, (0x07, self.namespace(package), self.string(name)))

    def multiname(self, name, *packages):
        """A name looked up in each of `packages`, as code that imports them
        names a class."""
        ns_set = self.add(self.sets, tuple(self.namespace(p) for p in packages))
        return self.add(self.names, (0x09, self.string(name), ns_set))

    def bytes(self):
        def entries(table, write):
            return u30(len(table) + 1) + b"".join(write(key) for key in table)
        return (u30(0) + u30(0) + u30(0) + abc_strings(*self.strings)
                + entries(self.namespaces, lambda name: b"\x16" + u30(name))
                + entries(self.sets, lambda members: u30(len(members)) + b"".join(u30(m) for m in members))
                + entries(self.names, lambda name: bytes([name[0]]) + u30(name[1]) + u30(name[2])))


def code(*parts):
    return b"".join(bytes([p]) if isinstance(p, int) else p for p in parts)


def skip(op, skipped):
    """A branch over `skipped`, which follows it."""
    return bytes([op]) + len(skipped).to_bytes(3, "little") + skipped


# The opcodes the movie uses.
(IF_TRUE, IF_FALSE, DUP, PUSH_STRING, PUSH_SCOPE, CALL_PROPERTY, RETURN_VOID, CONSTRUCT_SUPER, CONSTRUCT_PROP,
 CALL_PROP_VOID, NEW_CLASS, FIND_PROP_STRICT, GET_LEX, SET_PROPERTY, GET_SCOPE_OBJECT, GET_PROPERTY, INIT_PROPERTY,
 CONVERT_S, GET_LOCAL_0, GET_LOCAL_1, GET_LOCAL_2, GET_LOCAL_3, SET_LOCAL_1, SET_LOCAL_2, SET_LOCAL_3) = (
    0x11, 0x12, 0x2A, 0x2C, 0x30, 0x46, 0x47, 0x49, 0x4A, 0x4F, 0x58, 0x5D, 0x60, 0x61, 0x65, 0x66, 0x68, 0x70,
    0xD0, 0xD1, 0xD2, 0xD3, 0xD5, 0xD6, 0xD7)


def print_job_as3_movie():
    """A Flash 10 movie whose document class, a MovieClip, runs the job of
    Flash's documentation once the page's printWanted() says so (asked each
    frame): pj = new PrintJob(); started = pj.start(); if started,
    pj.addPage(this) and pj.addPage(sheet), a Sprite of that name added to
    the stage, then the page is told the paper and pj.send(). The page
    is told "started" and what start() answered, "paper" with paperWidth,
    pageWidth and orientation, then "printing" with PrintJob.isSupported.
    Asked by the page's stateWanted(), it answers "state" with its frame.
    The class names PrintJob both ways code does: through the namespaces it
    imports, and by its full name."""
    pool = AbcPool()
    s = pool.string
    main, clip = pool.qname("Main"), pool.qname("MovieClip", "flash.display")
    fscommand, call = pool.qname("fscommand", "flash.system"), pool.qname("call")
    external = pool.qname("ExternalInterface", "flash.external")
    imported_job = pool.multiname("PrintJob", "", "flash.display", "flash.printing")
    full_job = pool.qname("PrintJob", "flash.printing")
    tick = pool.qname("tick")

    def tell(command, *value):
        return code(FIND_PROP_STRICT, u30(fscommand), PUSH_STRING, u30(s(command)), *value,
                    CALL_PROP_VOID, u30(fscommand), u30(2))

    def page_call(function):
        return code(GET_LEX, u30(external), PUSH_STRING, u30(s(function)), CALL_PROPERTY, u30(call), u30(1))

    def text_of(*value):
        return code(*value, CONVERT_S)

    construct = code(GET_LOCAL_0, PUSH_SCOPE, GET_LOCAL_0, CONSTRUCT_SUPER, u30(0),
                     GET_LOCAL_0, PUSH_STRING, u30(s("enterFrame")), GET_LOCAL_0, GET_PROPERTY, u30(tick),
                     CALL_PROP_VOID, u30(pool.qname("addEventListener")), u30(2),
                     tell("ready", PUSH_STRING, u30(s(""))), RETURN_VOID)
    state = tell("state", text_of(GET_LOCAL_0, GET_PROPERTY, u30(pool.qname("currentFrame"))))
    add_page = pool.qname("addPage")
    sheet = pool.qname("Sprite", "flash.display")
    job = code(GET_LOCAL_2, GET_LOCAL_0, CALL_PROP_VOID, u30(add_page), u30(1),
               FIND_PROP_STRICT, u30(sheet), CONSTRUCT_PROP, u30(sheet), u30(0), DUP, PUSH_STRING, u30(s("sheet")),
               SET_PROPERTY, u30(pool.qname("name")), SET_LOCAL_1,
               GET_LOCAL_0, GET_LOCAL_1, CALL_PROP_VOID, u30(pool.qname("addChild")), u30(1),
               GET_LOCAL_2, GET_LOCAL_1, CALL_PROP_VOID, u30(add_page), u30(1),
               *(tell("paper", text_of(GET_LOCAL_2, GET_PROPERTY, u30(pool.qname(p))))
                 for p in ("paperWidth", "pageWidth", "orientation")),
               GET_LOCAL_2, CALL_PROP_VOID, u30(pool.qname("send")), u30(0))
    printing = code(FIND_PROP_STRICT, u30(imported_job), CONSTRUCT_PROP, u30(imported_job), u30(0), SET_LOCAL_2,
                    GET_LOCAL_2, CALL_PROPERTY, u30(pool.qname("start")), u30(0), SET_LOCAL_3,
                    tell("started", text_of(GET_LOCAL_3)), GET_LOCAL_3, skip(IF_FALSE, job),
                    tell("printing", text_of(GET_LEX, u30(full_job), GET_PROPERTY, u30(pool.qname("isSupported")))),
                    RETURN_VOID)
    asked = code(page_call("stateWanted"), skip(IF_FALSE, state), RETURN_VOID)
    on_frame = code(GET_LOCAL_0, PUSH_SCOPE, page_call("printWanted"), skip(IF_TRUE, asked), printing)
    class_init = code(GET_LOCAL_0, PUSH_SCOPE, RETURN_VOID)
    script_init = code(GET_LOCAL_0, PUSH_SCOPE, GET_SCOPE_OBJECT, u30(0), GET_LEX, u30(clip), NEW_CLASS, u30(0),
                       INIT_PROPERTY, u30(main), RETURN_VOID)
    # (parameter count, code, locals)
    methods = [(0, construct, 1), (0, class_init, 1), (1, on_frame, 4), (0, script_init, 1)]
    method_infos = u30(len(methods)) + b"".join(u30(count) + u30(0) + u30(0) * count + u30(0) + b"\x00"
                                                for count, _, _ in methods)
    instance = (u30(main) + u30(clip) + b"\x01" + u30(0) + u30(0)
                + u30(1) + u30(tick) + b"\x01" + u30(0) + u30(2))
    classes = u30(1) + instance + u30(1) + u30(0)
    scripts = u30(1) + u30(3) + u30(1) + u30(main) + b"\x04" + u30(1) + u30(0)
    bodies = u30(len(methods)) + b"".join(u30(i) + u30(8) + u30(local_count) + u30(0) + u30(4)
                                          + u30(len(body)) + body + u30(0) + u30(0)
                                          for i, (_, body, local_count) in enumerate(methods))
    abc = u16(16) + u16(46) + pool.bytes() + method_infos + u30(0) + classes + scripts + bodies
    tags = (tag(69, b"\x08\x00\x00\x00") + tag(9, bytes(STAGE)) + tag(82, b"\x00\x00\x00\x00" + b"\x00" + abc)
            + tag(76, u16(1) + u16(0) + b"Main\x00") + tag(1) + tag(0))
    body = stage_rect(200, 100) + u16(12 << 8) + u16(1) + tags
    return b"FWS" + bytes([10]) + struct.pack("<I", 8 + len(body)) + body


# The page of the ActionScript 3 movie: the key p has the movie print, s
# asks its state; what it tells goes into the title.
AS3_PRINT_PAGE = page("loading", FLASH_OBJECT.format(name="m", src="movie.swf"), """
var wanted = '';
var answers = [];
function printWanted() { var asked = wanted === 'p'; if (asked) wanted = ''; return asked; }
function stateWanted() { var asked = wanted === 's'; if (asked) wanted = ''; return asked; }
function m_DoFSCommand(command, args) {
  if (command === 'ready') document.title = 'ready';
  if (command === 'started' || command === 'paper') answers.push(command + ' ' + args);
  if (command === 'printing') document.title = 'printing ' + answers.join(' ') + ' supported ' + args;
  if (command === 'state') document.title = 'state frame ' + args;
}
document.onkeydown = function (e) { wanted = e.key; };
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

    def state(self, viewer):
        """What the page, asked at the key s, tells of the movie."""
        mark = viewer.mark()
        viewer.key("s")
        return viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("state"),
                                     after=mark)["text"]

    def assert_job_printed(self, viewer, mark):
        """The job printed once, and its page holds the movie's stage."""
        self.assertEqual(viewer.wait_for("printed", after=mark), {"event": "printed", "ok": True, "error": None})
        pixels = self.pdf_pixels(viewer)
        self.assertTrue(any(max(abs(a - b) for a, b in zip(p, STAGE)) <= 8 for p in pixels), viewer.report())
        self.assertEqual(len(viewer.events("print")), 1, viewer.report())
        self.assertEqual(viewer.events("popup"), [], viewer.report())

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
        self.assertEqual(self.state(viewer), "state frame 1 of 2")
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
        self.assertEqual(self.state(viewer), "state frame 1 of 2")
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
        self.assert_job_printed(viewer, mark)

    def test_a_print_job_whose_dialog_is_cancelled_answers_false_and_prints_nothing(self):
        viewer = self.start_worksheet(worksheet_movie(print_job()))
        mark = self.press_print(viewer)
        viewer.key("Escape", window=self.print_dialog(viewer))
        self.assertEqual(viewer.wait_for("print", after=mark), {"event": "print", "via": "movie", "answer": "cancel"})
        self.assertEqual(self.printing_caption(viewer, mark), "printing started false added false")
        self.assertEqual(self.state(viewer), "state frame 1 of 2")
        self.assertEqual(viewer.events("printed"), [])
        self.assertEqual(len(viewer.events("print")), 1, viewer.report())

    def start_as3_job(self):
        book = self.make_book({"intro.htm": AS3_PRINT_PAGE, "movie.swf": print_job_as3_movie()})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready", timeout=PLAYER_START)
        return viewer, self.press_print(viewer)

    def test_an_as3_print_job_prints_the_movies_frame_once_the_reader_accepts_the_dialog(self):
        viewer, mark = self.start_as3_job()
        viewer.key("Down", "alt+p", window=self.print_dialog(viewer))
        self.assertEqual(viewer.wait_for("print", after=mark), {"event": "print", "via": "movie", "answer": "print"})
        caption = self.printing_caption(viewer, mark)
        # The paper the dialog chose, in points: the printable width within it.
        found = re.fullmatch(r"printing started true paper (\d+) paper (\d+) paper portrait supported true", caption)
        self.assertIsNotNone(found, caption)
        paper_width, page_width = int(found.group(1)), int(found.group(2))
        self.assertTrue(0 < page_width <= paper_width, caption)
        self.assertEqual(viewer.wait_for("printed", after=mark)["ok"], True)
        # A page for each addPage: the sprite's is the stage as shown, and
        # the console says so.
        info = subprocess.run(["pdfinfo", os.path.join(os.path.dirname(viewer.trace_path), "output.pdf")],
                              capture_output=True, text=True, timeout=TIMEOUT, check=True).stdout
        self.assertRegex(info, r"Pages:\s+2\n")
        self.assertIn('PrintJob.addPage: Flash printed the sprite "sheet" alone', viewer.stderr())
        self.assertEqual(viewer.stderr().count("PrintJob.addPage: "), 1, viewer.stderr())
        self.assert_job_printed(viewer, mark)

    def test_an_as3_print_job_whose_dialog_is_cancelled_answers_false_and_prints_nothing(self):
        viewer, mark = self.start_as3_job()
        viewer.key("Escape", window=self.print_dialog(viewer))
        self.assertEqual(viewer.wait_for("print", after=mark), {"event": "print", "via": "movie", "answer": "cancel"})
        self.assertEqual(self.printing_caption(viewer, mark), "printing started false supported true")
        # The movie plays on where it was.
        self.assertEqual(self.state(viewer), "state frame 1")
        self.assertEqual(viewer.events("printed"), [])
        self.assertEqual(len(viewer.events("print")), 1, viewer.report())
        self.assertFalse(os.path.exists(os.path.join(os.path.dirname(viewer.trace_path), "output.pdf")))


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
