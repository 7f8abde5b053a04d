"""Lesson pages drive their movies as they did in IE: through any handle the
page holds on the movie, the movie's ExternalInterface callbacks answer.
Each movie is assembled here; the page reports what it saw in its title."""

import lzma
import os
import struct
import unittest
import zlib

from test_compat import PLAYER_START
from test_movies import GET_VARIABLE, GET_MEMBER, CALL_METHOD, ADD2, action, do_action, fs_command, movie, tag, u16
from viewer_harness import ViewerTestCase, page

POP, RETURN, DEFINE_FUNCTION, SET_VARIABLE, STOP = 0x17, 0x3E, 0x9B, 0x1D, 0x07

FLASH_CLASS_ID = "clsid:D27CDB6E-AE6D-11cf-96B8-444553540000"

# The stage of the movies that movie() writes.
BLUE = (0x20, 0x40, 0x60)


def push(*values):
    """ActionPush of strings, integers and None (null)."""
    body = b""
    for value in values:
        if value is None:
            body += b"\x02"
        elif isinstance(value, int):
            body += b"\x07" + struct.pack("<i", value)
        else:
            body += b"\x00" + value.encode() + b"\x00"
    return action(0x96, body)


def function(parameters, body):
    """An anonymous function left on the stack."""
    head = b"\x00" + u16(len(parameters)) + b"".join(p.encode() + b"\x00" for p in parameters) + u16(len(body))
    return action(DEFINE_FUNCTION, head) + body


def add_callback(name, callback):
    """ExternalInterface.addCallback(name, null, callback)."""
    return (callback + push(None, name, 3, "flash") + action(GET_VARIABLE) + push("external") + action(GET_MEMBER)
            + push("ExternalInterface") + action(GET_MEMBER) + push("addCallback") + action(CALL_METHOD)
            + action(POP))


# answer(x) gives "got " + x; then the movie tells the page it is ready.
ANSWER = function(["x"], push("got ", "x") + action(GET_VARIABLE) + action(ADD2) + action(RETURN))


def answering_movie(version=8):
    return movie(version, [do_action(add_callback("answer", ANSWER), fs_command("ready", ""), action(0x07))])


# Three movies as pages of the era embedded them: Flash's own template (an
# <object> with an <embed> of the same name inside), an <object> alone in a
# form, held by the page before the player replaced it, and an <embed> alone
# as document.write made them.
HANDLES_BODY = f"""
<object id='m' classid='{FLASH_CLASS_ID}' width='200' height='100'><param name='movie' value='movie.swf'>
<embed name='m' src='movie.swf' width='200' height='100'></object>
<form name='f'><object id='q' classid='{FLASH_CLASS_ID}' width='200' height='100'>
<param name='movie' value='movie.swf'></object></form>
<script>var early = document.getElementById('q');</script>
<embed name='e' src='movie.swf' width='200' height='100'>
"""

HANDLES_SCRIPT = """
var ready = 0;
function check() {
  var handles = {
    'window.m': function () { return window['m']; },
    'document.m': function () { return document['m']; },
    'all.m': function () { return document.all['m']; },
    'byId.m': function () { return document.getElementById('m'); },
    'window.q': function () { return window['q']; },
    'document.q': function () { return document['q']; },
    'form.q': function () { return document.forms['f'].q; },
    'early.q': function () { return early; },
    'window.e': function () { return window['e']; },
    'document.e': function () { return document['e']; },
    'embeds.e': function () { return document.embeds['e']; },
  };
  var failed = [];
  for (var name in handles) {
    try {
      var got = handles[name]().answer(name);
      if (got !== 'got ' + name) failed.push(name + '=' + got);
    } catch (error) {
      failed.push(name + ' threw ' + error.message);
    }
  }
  document.title = 'handles ' + (failed.length ? failed.join(', ') : 'all answer');
}
function ready_DoFSCommand() { if (++ready === 3) window.setTimeout(check, 0); }
var m_DoFSCommand = ready_DoFSCommand, q_DoFSCommand = ready_DoFSCommand, e_DoFSCommand = ready_DoFSCommand;
"""


def set_variable(name, value):
    return push(name, value) + action(SET_VARIABLE)


def frame_label(label):
    return tag(43, label.encode() + b"\x00")


def sprite(character, frames):
    """A clip of `frames`, each its tags."""
    return tag(39, u16(character) + u16(len(frames)) + b"".join(tags + tag(1) for tags in frames) + tag(0))


def place(character, depth, name):
    return tag(26, b"\x22" + u16(depth) + u16(character) + name.encode() + b"\x00")


def lesson_movie(version):
    """A lesson: the root (3 frames, "end" on the third) holds the clip
    "quiz" (3 frames, "second" on the second, whose frames 2 and 3 note
    themselves in its variable "called"), which holds the clip "q1". Its
    first frame sets "score" and tells the page it is ready."""
    q1 = sprite(2, [b""])
    quiz = sprite(1, [place(2, 1, "q1") + do_action(action(STOP)),
                      frame_label("second") + do_action(set_variable("called", "second")),
                      do_action(set_variable("called", "3"))])
    first = q1 + quiz + place(1, 1, "quiz") + do_action(set_variable("score", "10"), action(STOP),
                                                         fs_command("ready", ""))
    return movie(version, [first, b"", frame_label("end")])


def level_movie(version):
    return movie(version, [do_action(set_variable("x", "one"), action(STOP), fs_command("loaded", ""))])


def compressed(movie_bytes, kind):
    """The movie as a zlib ("CWS") or LZMA ("ZWS") movie."""
    body = movie_bytes[8:]
    if kind == "CWS":
        return b"CWS" + movie_bytes[3:8] + zlib.compress(body)
    alone = lzma.compress(body, format=lzma.FORMAT_ALONE)
    return b"ZWS" + movie_bytes[3:8] + struct.pack("<I", len(alone) - 13) + alone[:5] + alone[13:]


# The page drives the lesson through each method family and writes what
# went otherwise than Flash Player did into its title.
METHODS_BODY = f"""
<script for='m' event='OnReadyStateChange(state)'>events.push('state ' + state + ' ' + m.ReadyState);</script>
<script for='m' event='OnProgress(percent)'>events.push('progress ' + percent);</script>
<object id='m' classid='{FLASH_CLASS_ID}' width='200' height='100'><param name='movie' value='movie.swf'>
<embed name='m' src='movie.swf' width='200' height='100'></object>
<script>
// Handlers attached to the movie's element as IE's control events took them;
// one attached to both elements of the pair runs once.
function attachedProgress(percent) {{ events.push('attached progress ' + percent + ' ' + (this === window)); }}
document.getElementById('m').attachEvent('OnReadyStateChange', function (state) {{ events.push('attached ' + state); }});
document.getElementById('m').attachEvent('onprogress', attachedProgress);
document.getElementsByTagName('embed')[0].attachEvent('OnProgress', attachedProgress);
</script>
"""

METHODS_SCRIPT = """
var events = [], failed = [];
function expect(what, got, wanted) {
  if (got !== wanted) failed.push(what + '=' + JSON.stringify(got));
}
function run(name, step) {
  try { step(); } catch (error) { failed.push(name + ' threw ' + error.message); }
}
function firstFrame() {
  var m = window['m'];
  run('variables', function () {
    expect('GetVariable /:score', m.GetVariable('/:score'), '10');
    expect('GetVariable score', m.GetVariable('score'), '10');
    expect('GetVariable _root.score', m.GetVariable('_root.score'), '10');
    m.SetVariable('/quiz/q1:answer', 'yes');
    expect('GetVariable slash', m.GetVariable('/quiz/q1:answer'), 'yes');
    expect('GetVariable dots', m.GetVariable('_level0.quiz.q1.answer'), 'yes');
    m.SetVariable('_root.total', 7);
    expect('SetVariable dots', m.GetVariable('/:total'), '7');
    expect('GetVariable missing', m.GetVariable('missing'), null);
    expect('GetVariable missing clip', m.GetVariable('/none:x'), null);
  });
  run('frames', function () {
    expect('TotalFrames', m.TotalFrames(), 3);
    expect('CurrentFrame', m.CurrentFrame(), 0);
    expect('TCurrentLabel of an unlabelled frame', m.TCurrentLabel('_level0'), '');
    m.GotoFrame(2);
    expect('GotoFrame 2', m.CurrentFrame(), 2);
    expect('TCurrentLabel of the root', m.TCurrentLabel('/'), 'end');
    m.Rewind();
    expect('Rewind', m.CurrentFrame(), 0);
    m.Play();
    m.StopPlay();
    m.Rewind();
    expect('Play StopPlay', m.CurrentFrame(), 0);
  });
  run('timelines', function () {
    expect('TCurrentFrame', m.TCurrentFrame('/quiz'), 1);
    m.TGotoFrame('/quiz', 3);
    expect('TGotoFrame', m.TCurrentFrame('/quiz'), 3);
    expect('TCurrentLabel of an unlabelled frame of a clip', m.TCurrentLabel('/quiz'), '');
    m.TGotoLabel('_root.quiz', 'second');
    expect('TGotoLabel', m.TCurrentFrame('_root.quiz'), 2);
    expect('TCurrentLabel', m.TCurrentLabel('_root.quiz'), 'second');
    m.TGotoLabel('/quiz', '3');
    expect('TGotoLabel of a label the clip lacks', m.TCurrentFrame('/quiz'), 2);
    m.TGotoFrame('/quiz', 1);
    m.TGotoLabel('/quiz', 'SECOND');
    expect('TGotoLabel in another letter case', m.TCurrentFrame('/quiz'), 2);
    m.SetVariable('/quiz:called', 'none');
    m.TCallFrame('/quiz', 3);
    expect('TCallFrame', m.GetVariable('/quiz:called'), '3');
    m.TCallLabel('/quiz', 'second');
    expect('TCallLabel', m.GetVariable('/quiz:called'), 'second');
    m.SetVariable('/quiz:called', 'none');
    m.TCallLabel('/quiz', '3');
    expect('TCallLabel of a label the clip lacks', m.GetVariable('/quiz:called'), 'none');
    expect('TCurrentFrame after calls', m.TCurrentFrame('/quiz'), 2);
    m.TStopPlay('/quiz');
    m.TPlay('/quiz');
    m.TStopPlay('/quiz');
    expect('TGetProperty _name', m.TGetProperty('/quiz', 13), 'quiz');
    m.TSetProperty('/quiz', 0, 50);
    expect('TSetProperty _x', m.TGetPropertyAsNumber('/quiz', 0), 50);
    expect('TGetProperty _target', m.TGetProperty('/quiz/q1', 11), '/quiz/q1');
  });
  run('missing', function () {
    m.TGotoFrame('/none', 2);
    m.TPlay('/none');
    m.TCallFrame('/quiz', 99);
    m.TSetProperty('/none', 0, 5);
    expect('TCurrentFrame missing', m.TCurrentFrame('/none'), null);
    expect('TCurrentLabel missing', m.TCurrentLabel('/none'), null);
    expect('TGetProperty missing', m.TGetProperty('/none', 0), null);
    expect('TGetProperty no property', m.TGetProperty('/quiz', 99), null);
  });
  expect('SetVariable during the FSCommand', m.GetVariable('/:early'), 'set');
  expect('GetVariable and TCurrentFrame during the FSCommand', duringFsCommand.join(), '10,1');
  expect('ReadyState', m.ReadyState, 4);
  expect('PercentLoaded', m.PercentLoaded(), 100);
  m.LoadMovie(1, 'level.swf');
}
function loaded() {
  var m = document.getElementById('m');
  expect('LoadMovie', m.GetVariable('_level1:x'), 'one');
  expect('level 0 after LoadMovie', m.GetVariable('score'), '10');
  expect('events', events.join(), 'progress 100,attached progress 100 true,state 4 4,attached 4');
  document.title = 'methods ' + (failed.length ? failed.join(', ') : 'as Flash');
}
var started = false, duringFsCommand = null;
function m_DoFSCommand(command) {
  // Rewind and GotoFrame run the first frame's actions again.
  if (command === 'ready' && !started) {
    // Pages set and read the movie's variables as it tells them it is ready.
    window['m'].SetVariable('/:early', 'set');
    duringFsCommand = [window['m'].GetVariable('/:score'), window['m'].TCurrentFrame('/quiz')];
    window.setTimeout(firstFrame, 0);
  }
  started = true;
  if (command === 'loaded') window.setTimeout(loaded, 0);
}
"""


SET_MEMBER, NEW_OBJECT, GET_URL2 = 0x4F, 0x40, 0x9A


def define_function(parameters, body):
    """A function of version 5's kind, left on the stack."""
    head = b"\x00" + u16(len(parameters)) + b"".join(p.encode() + b"\x00" for p in parameters) + u16(len(body))
    return action(DEFINE_FUNCTION, head) + body


def load_and_send(kind, variable, url, value):
    """variable = new kind(); variable.onLoad = function () {
    fscommand(variable, value of this) }; variable.load(url)"""
    send = push("FSCommand:" + variable) + value + action(GET_URL2, b"\x00")
    return (push(variable, 0, kind) + action(NEW_OBJECT) + action(SET_VARIABLE)
            + push(variable) + action(GET_VARIABLE) + push("onLoad") + define_function([], send) + action(SET_MEMBER)
            + push(url, 1, variable) + action(GET_VARIABLE) + push("load") + action(CALL_METHOD) + action(POP))


# this.v, and this.firstChild.firstChild.nodeValue.
LOADED_VARIABLE = push("this") + action(GET_VARIABLE) + push("v") + action(GET_MEMBER)
LOADED_NODE = (push("this") + action(GET_VARIABLE) + push("firstChild") + action(GET_MEMBER) + push("firstChild")
               + action(GET_MEMBER) + push("nodeValue") + action(GET_MEMBER))

FLASH_OBJECT_PAGE = f"""
<object id='m' classid='{FLASH_CLASS_ID}' width='200' height='100'><param name='movie' value='movie.swf'>
<embed name='m' src='movie.swf' width='200' height='100'></object>"""

TEXT_PAGE = page("loading", FLASH_OBJECT_PAGE, """
var got = {};
function m_DoFSCommand(command, args) {
  got[command] = args;
  if (Object.keys(got).length === 3) document.title = 'text ' + [got.vars, got.xml, got.utf8].join(' ');
}""")


def text_movie(use_codepage=False):
    """LoadVars loads korean.txt and utf8.txt, XML korean.xml, each sent to
    the page once in; `use_codepage` sets System.useCodepage first."""
    codepage = push("System") + action(GET_VARIABLE) + push("useCodepage", 1) + action(0x4F) if use_codepage else b""
    actions = (codepage + load_and_send("LoadVars", "vars", "korean.txt", LOADED_VARIABLE)
               + load_and_send("XML", "xml", "korean.xml", LOADED_NODE)
               + load_and_send("LoadVars", "utf8", "utf8.txt", LOADED_VARIABLE))
    return movie(8, [do_action(actions, action(STOP))])


STRING_EQUALS, TYPE_OF, IF, JUMP, GOTO_FRAME, PLAY = 0x13, 0x44, 0x9D, 0x99, 0x81, 0x06


def variables_movie(version=5, use_codepage=False):
    """A movie of `version` (5: its strings ASCII, so not converted) that
    loads the variables of vars.txt and utf8.txt into two clips with
    loadVariables and, once both have come, sends "v" of each; it waits on
    frame 2 until they have. `use_codepage` sets System.useCodepage first."""
    codepage = push("System") + action(GET_VARIABLE) + push("useCodepage", 1) + action(0x4F) if use_codepage else b""
    loads = codepage + b"".join(push(url, target) + action(GET_URL2, b"\xC0") for url, target in
                     (("vars.txt", "/a"), ("utf8.txt", "/b")))
    send = (push("FSCommand:vars") + push("/a:v") + action(GET_VARIABLE) + push(" ") + action(ADD2)
            + push("/b:v") + action(GET_VARIABLE) + action(ADD2) + action(GET_URL2, b"\x00") + action(STOP))
    back = action(GOTO_FRAME, u16(1)) + action(PLAY)
    came = lambda clip: (push(clip + ":v") + action(GET_VARIABLE) + action(TYPE_OF) + push("undefined")
                         + action(STRING_EQUALS))
    # if either is undefined, go back to frame 2; else send.
    wait = (came("/a") + action(IF, u16(len(came("/b")) + 5)) + came("/b") + action(IF, u16(len(send) + 5))
            + send + action(JUMP, u16(len(back))) + back)
    clips = sprite(1, [b""]) + place(1, 1, "a") + place(1, 2, "b")
    return movie(version, [clips + do_action(loads), b"", do_action(wait)])


def signed_bits(value, bits):
    return format(value & ((1 << bits) - 1), f"0{bits}b")


def rectangle(character, left, top, right, bottom, rgb):
    """DefineShape of a rectangle in `rgb` from (left, top) to (right,
    bottom), in pixels."""
    x0, y0, x1, y1 = (v * 20 for v in (left, top, right, bottom))
    bits = 16
    bounds = format(bits, "05b") + "".join(format(v, f"0{bits}b") for v in (x0, x1, y0, y1))
    # Move to the corner with the fill on its right, four edges, the end.
    records = "000101" + format(bits, "05b") + signed_bits(x0, bits) + signed_bits(y0, bits) + "1"
    for dx, dy in ((x1 - x0, 0), (0, y1 - y0), (x0 - x1, 0), (0, y0 - y1)):
        records += "11" + format(bits - 2, "04b") + "1" + signed_bits(dx, bits) + signed_bits(dy, bits)
    records += "000000"
    packed = lambda text: int(text + "0" * (-len(text) % 8), 2).to_bytes((len(text) + 7) // 8, "big")
    styles = b"\x01\x00" + bytes(rgb) + b"\x00" + bytes([0x10])
    return tag(2, u16(character) + packed(bounds) + styles + packed(records))


# The movie (200 x 100 px, blue) is red on its left 60 px; each click on
# the page's text zooms it as the step says and names the step.
ZOOM_PAGE = page("loading", f"""
<object id='m' classid='{FLASH_CLASS_ID}' width='200' height='100'><param name='movie' value='movie.swf'>
<embed name='m' src='movie.swf' width='200' height='100'></object>
<p id='next' style='height: 100px'>next</p>""", """
var steps = [
  function (m) { m.Zoom(50); },
  function (m) { m.Zoom(200); },
  function (m) { m.Zoom(25); m.Zoom(0); },
  function (m) { m.Zoom(-5); m.Zoom('none'); },
];
var step = 0;
// Zoomed, the pointer over the movie reaches what it is over.
document.addEventListener('mousemove', function (event) {
  if (step === 1 && event.clientY < 100) document.title = 'xmouse ' + window['m'].GetVariable('_level0:_xmouse');
});
function m_DoFSCommand() {
  document.title = 'zoom 0';
  document.getElementById('next').onclick = function () {
    steps[step++](window['m']);
    document.title = 'zoom ' + step;
  };
}""", head="<style>html, body { margin: 0; } object, embed { display: block; }</style>")


# The movie plays its ten frames and stops on the last; the page asks
# IsPlaying as it plays, once it has stopped, and as the page plays and stops
# it.
PLAYING_PAGE = page("loading", FLASH_OBJECT_PAGE, """
var seen = [], stopped = false;
function m_DoFSCommand(command) {
  var m = window['m'];
  if (command === 'ready' && seen.length === 0) {
    window.setTimeout(function () { seen.push(m.IsPlaying()); }, 300);
  } else if (command === 'stopped' && !stopped) {
    stopped = true;
    window.setTimeout(function () {
      seen.push(m.IsPlaying());
      m.Play();
      seen.push(m.IsPlaying());
      window.setTimeout(function () {
        seen.push(m.IsPlaying());
        m.StopPlay();
        seen.push(m.IsPlaying());
        document.title = 'playing ' + seen.join(' ');
      }, 300);
    }, 600);
  }
}""")


def playing_movie(version):
    frames = [b""] * 10
    frames[0] = do_action(fs_command("ready", ""))
    frames[9] = do_action(action(STOP), fs_command("stopped", ""))
    return movie(version, frames)


class MovieScriptingTestCase(ViewerTestCase):

    def lesson(self, files, title_prefix, *options):
        """Starts the book of `files` and returns the viewer and the first
        caption starting with `title_prefix`."""
        viewer = self.start_viewer(self.make_book(files), *options)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith(title_prefix),
                                        timeout=PLAYER_START, what="the lesson page's report")
        return viewer, caption["text"]


class HandlesTest(MovieScriptingTestCase):

    def test_every_handle_reaches_the_movies_callbacks(self):
        viewer, caption = self.lesson({"intro.htm": page("loading", HANDLES_BODY, HANDLES_SCRIPT),
                                       "movie.swf": answering_movie()}, "handles ")
        self.assertEqual(caption, "handles all answer", viewer.report())


class MethodsTest(MovieScriptingTestCase):

    def check_lesson(self, movie_bytes, version):
        viewer, caption = self.lesson({"intro.htm": page("loading", METHODS_BODY, METHODS_SCRIPT),
                                       "movie.swf": movie_bytes, "level.swf": level_movie(version)}, "methods ")
        self.assertEqual(caption, "methods as Flash", viewer.report())

    def test_the_methods_drive_a_version_8_movie(self):
        self.check_lesson(lesson_movie(8), 8)

    def test_the_methods_drive_movies_of_versions_5_to_7(self):
        # The player hides ExternalInterface from these versions.
        for version in (5, 6, 7):
            with self.subTest(version=version):
                self.check_lesson(lesson_movie(version), version)

    def test_the_methods_drive_compressed_movies(self):
        for kind, version in (("CWS", 7), ("ZWS", 13)):
            with self.subTest(kind=kind):
                self.check_lesson(compressed(lesson_movie(version), kind), version)


class IsPlayingTest(MovieScriptingTestCase):

    def test_is_playing_tells_the_root_timelines_state(self):
        for version in (5, 8):
            with self.subTest(version=version):
                viewer, caption = self.lesson({"intro.htm": PLAYING_PAGE, "movie.swf": playing_movie(version)},
                                              "playing ")
                self.assertEqual(caption, "playing true false true true false", viewer.report())


class ZoomTest(MovieScriptingTestCase):

    def test_zoom_scales_the_view_about_its_middle_and_0_shows_the_whole_movie(self):
        red = (255, 0, 0)
        files = {"intro.htm": ZOOM_PAGE,
                 "movie.swf": movie(8, [rectangle(1, 0, 0, 60, 100, red) + place(1, 1, "left")
                                        + do_action(action(STOP), fs_command("ready", ""))])}
        viewer, caption = self.lesson(files, "zoom 0")
        x, y, _, _ = viewer.page_geometry()
        shot = os.path.join(self.tmp, "zoom.png")
        # (step, a point of the movie, its colour then): doubled about the
        # middle, the red edge at 60 px moves to 20 px.
        expected = [(0, 40, red), (1, 40, BLUE), (1, 10, red), (1, "pointer", None), (2, 40, red), (3, 40, red),
                    (4, 40, red)]
        for step, at, colour in expected:
            with self.subTest(step=step, at=at):
                if step > int(caption.split()[-1]):
                    self.display.xdotool(*viewer.at(20, 150), "click", 1)
                    caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"] == f"zoom {step}",
                                                    what=f"zoom step {step}")["text"]
                if at == "pointer":
                    # The page's point 40 shows the movie's 100 + (40 - 100) / 2.
                    self.display.xdotool(*viewer.at(40, 50))
                    got = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("xmouse"),
                                                what="the pointer over the zoomed movie")["text"]
                    self.assertEqual(got, "xmouse 70", viewer.report())
                    continue
                pixel = self.display.pixel(self.display.wait_for_pixel(shot, x + at, y + 50, colour), x + at, y + 50)
                self.assertEqual(pixel, colour, viewer.report())


class CodePageTextTest(MovieScriptingTestCase):

    def test_text_in_the_books_code_page_reaches_the_movie_decoded(self):
        files = {"intro.htm": TEXT_PAGE, "movie.swf": text_movie(),
                 "korean.txt": "v=한국어".encode("cp949"), "korean.xml": "<a>자료</a>".encode("cp949"),
                 "utf8.txt": "v=교재".encode("utf-8")}
        viewer, caption = self.lesson(files, "text ", "--encoding", "949")
        self.assertEqual(caption, "text 한국어 자료 교재", viewer.report())

    def test_loadvars_and_xml_read_utf8_in_the_code_page_under_usecodepage(self):
        # Under System.useCodepage Flash Player read LoadVars' and XML's
        # text in the system's code page too, UTF-8 or not; without it, as
        # UTF-8.
        utf8_in_code_page = "교재".encode("utf-8").decode("cp949")
        for use_codepage, expected in ((True, f"text {utf8_in_code_page} {utf8_in_code_page} {utf8_in_code_page}"),
                                       (False, "text 교재 교재 교재")):
            with self.subTest(use_codepage=use_codepage):
                files = {"intro.htm": TEXT_PAGE, "movie.swf": text_movie(use_codepage),
                         "korean.txt": "v=교재".encode("utf-8"), "korean.xml": "<a>교재</a>".encode("utf-8"),
                         "utf8.txt": "v=교재".encode("utf-8")}
                viewer, caption = self.lesson(files, "text ", "--encoding", "949")
                self.assertEqual(caption, expected, viewer.report())

    def test_loadvariables_read_the_text_as_flash_read_it_on_korean_windows(self):
        # Flash Player read the text that a version 5 movie loads, or one
        # that sets System.useCodepage, in the system's code page, even
        # where it is UTF-8 (the player would read version 5's as
        # Windows-1252); other movies read UTF-8. Text that cannot be in the
        # code page (Shift-JIS here) is read as the player decides: it
        # guesses the encoding.
        japanese = "日本語のテキストです。これは試験の文章です。"
        page_ = page("loading", FLASH_OBJECT_PAGE, "function m_DoFSCommand(c, a) { document.title = 'vars ' + a; }")
        utf8_in_code_page = "교재".encode("utf-8").decode("cp949")
        cases = [
            ("version 5", variables_movie(), "v=한국어".encode("cp949"), f"vars 한국어 {utf8_in_code_page}"),
            ("version 6 with useCodepage", variables_movie(6, use_codepage=True), ("v=" + japanese).encode("shift_jis"),
             f"vars {japanese} {utf8_in_code_page}"),
            ("version 6", variables_movie(6), "v=한국어".encode("cp949"), "vars 한국어 교재"),
        ]
        for name, movie_bytes, text, expected in cases:
            with self.subTest(name):
                files = {"intro.htm": page_, "movie.swf": movie_bytes, "vars.txt": text,
                         "utf8.txt": "v=교재".encode("utf-8")}
                viewer, caption = self.lesson(files, "vars ", "--encoding", "949")
                self.assertEqual([e["converted"] for e in viewer.events("movie")], [False], viewer.report())
                self.assertEqual(caption, expected, viewer.report())


if __name__ == "__main__":
    unittest.main()
