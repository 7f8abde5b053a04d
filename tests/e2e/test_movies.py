"""Movies of Flash 5 and earlier store their texts in the code page of the
Windows they were made on; the book's scheme serves them converted, so the
player reads them as Korean Windows did. Each movie is assembled here with
CP949 strings and tells what it did through an FSCommand, which the page
puts in its title."""

import os
import struct
import unittest

from test_compat import FLASH_OBJECT, PLAYER_START
from viewer_harness import ViewerTestCase, page


def u16(value):
    return struct.pack("<H", value & 0xFFFF)


def tag(code, body=b""):
    if len(body) < 0x3F:
        return u16(code << 6 | len(body)) + body
    return u16(code << 6 | 0x3F) + struct.pack("<I", len(body)) + body


def action(code, body=b""):
    return bytes([code]) + (u16(len(body)) + body if code >= 0x80 else b"")


def text(value, code_page):
    return value.encode(code_page) if isinstance(value, str) else value


def push(*values, code_page="cp949"):
    """ActionPush of strings, and of integers as such."""
    body = b""
    for value in values:
        if isinstance(value, int):
            body += b"\x07" + struct.pack("<i", value)
        else:
            body += b"\x00" + text(value, code_page) + b"\x00"
    return action(0x96, body)


def get_url(url, target, code_page="cp949"):
    return action(0x83, text(url, code_page) + b"\x00" + text(target, code_page) + b"\x00")


GET_VARIABLE, STRING_ADD, STRING_EQUALS, GET_URL2, STOP, PLAY = 0x1C, 0x21, 0x13, 0x9A, 0x07, 0x06
CALL_FUNCTION, CALL_METHOD, TYPE_OF, NEW_OBJECT, ADD2, GET_MEMBER, SET_MEMBER = 0x3D, 0x52, 0x44, 0x40, 0x47, 0x4E, 0x4F


def do_action(*actions):
    return tag(12, b"".join(actions) + b"\x00")


def movie(version, frames):
    """An uncompressed movie of 200 x 100 px at 12 frames a second; `frames`
    lists each frame's tags."""
    bits = 15
    fields = "".join(format(v, f"0{bits}b") for v in (0, 200 * 20, 0, 100 * 20))
    packed = format(bits, "05b") + fields
    packed += "0" * (-len(packed) % 8)
    rect = int(packed, 2).to_bytes(len(packed) // 8, "big")
    body = rect + u16(12 << 8) + u16(len(frames))
    body += tag(9, b"\x20\x40\x60") + b"".join(tags + tag(1) for tags in frames) + tag(0)
    return b"FWS" + bytes([version]) + struct.pack("<I", 8 + len(body)) + body


def fs_command(command, argument, code_page="cp949"):
    return get_url("FSCommand:" + command, argument, code_page)


# The page shows the movie and writes each FSCommand into its title.
MOVIE_PAGE = page("loading", FLASH_OBJECT.format(name="m", src="movie.swf"),
                  "function m_DoFSCommand(command, args) { document.title = 'fs ' + command + ' ' + args; }")


class MovieTestCase(ViewerTestCase):

    def play(self, files, encoding="949", title_prefix="fs ", movie_page=MOVIE_PAGE):
        """Starts the book of `files` (names as bytes are written as they
        are) and returns the viewer and the first caption the movie set."""
        root = self.make_book({"intro.htm": movie_page})
        for name, content in files.items():
            path = os.path.join(os.fsencode(root), name if isinstance(name, bytes) else name.encode())
            with open(path, "wb") as f:
                f.write(content)
        viewer = self.start_viewer(root, "--encoding", encoding)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith(title_prefix),
                                        timeout=PLAYER_START, what="the movie's FSCommand")
        return viewer, caption["text"]


class KoreanMoviesTest(MovieTestCase):

    def test_a_flash_4_movie_passes_korean_text_to_the_page(self):
        viewer, caption = self.play({"movie.swf": movie(4, [do_action(fs_command("say", "한국어"), action(STOP))])})
        self.assertEqual(caption, "fs say 한국어", viewer.report())
        self.assertEqual(viewer.events("movie")[0]["converted"], True, viewer.report())

    def test_a_text_fields_initial_text_reads_in_the_code_page(self):
        # A field bound to the variable "t", holding its initial text; the
        # next frame sends the variable.
        field = tag(37, u16(2) + b"\x00" + b"\x80\x00" + b"t\x00" + "한국어".encode("cp949") + b"\x00")
        place = tag(26, b"\x02" + u16(1) + u16(2))
        send = do_action(push("FSCommand:field", "t"), action(GET_VARIABLE), action(GET_URL2, b"\x00"), action(STOP))
        viewer, caption = self.play({"movie.swf": movie(5, [field + place, send])})
        self.assertEqual(caption, "fs field 한국어", viewer.report())

    def test_a_clip_event_sends_korean_text(self):
        # onClipEvent(load) on a placed sprite: its event flags take two
        # bytes in version 5 and four in the converted movie.
        sprite = tag(39, u16(1) + u16(1) + tag(1) + tag(0))
        actions = fs_command("clip", "한국어") + b"\x00"
        clip_actions = u16(0) + u16(0x0001) + u16(0x0001) + struct.pack("<I", len(actions)) + actions + u16(0)
        place = tag(26, b"\x82" + u16(1) + u16(1) + clip_actions)
        viewer, caption = self.play({"movie.swf": movie(5, [sprite + place + do_action(action(STOP))])})
        self.assertEqual(caption, "fs clip 한국어", viewer.report())

    def test_gotoAndPlay_reaches_a_korean_frame_label(self):
        frames = [do_action(action(0x8C, "첫장".encode("cp949") + b"\x00"), action(PLAY)),
                  do_action(fs_command("label", "missed"), action(STOP)),
                  tag(43, "첫장".encode("cp949") + b"\x00") + do_action(fs_command("label", "reached"), action(STOP))]
        viewer, caption = self.play({"movie.swf": movie(5, frames)})
        self.assertEqual(caption, "fs label reached", viewer.report())

    def test_loadMovieNum_loads_a_movie_by_its_korean_name_on_disk_in_cp949(self):
        loaded = movie(5, [do_action(fs_command("loaded", "자료"), action(STOP))])
        viewer, caption = self.play({"movie.swf": movie(5, [do_action(get_url("자료.swf", "_level1"), action(STOP))]),
                                     "자료.swf".encode("cp949"): loaded})
        self.assertEqual(caption, "fs loaded 자료", viewer.report())

    def test_loadVariables_loads_a_file_by_its_korean_name(self):
        # Frame 1 asks for the variables; frame 3 sends them once they are
        # there, or plays frame 2 again, as the preloaders of the time did.
        ask = do_action(push("자료.txt", "_level0"), action(GET_URL2, b"\x80"))
        send = push("FSCommand:vars", "v") + action(GET_VARIABLE) + action(GET_URL2, b"\x00") + action(STOP)
        again = action(0x81, u16(1)) + action(PLAY)
        send += action(0x99, u16(len(again)))
        check = (push("v") + action(GET_VARIABLE) + push("") + action(STRING_EQUALS)
                 + action(0x9D, u16(len(send))) + send + again)
        viewer, caption = self.play({"movie.swf": movie(5, [ask, b"", tag(12, check + b"\x00")]),
                                     "자료.txt": b"v=ok"})
        self.assertEqual(caption, "fs vars ok", viewer.report())

    def test_a_range_of_a_converted_movie_counts_the_converted_bytes(self):
        old = movie(5, [do_action(fs_command("say", "한국어"), action(STOP))])
        script = """
window.onload = async function () {
  var part = await fetch('movie.swf', {headers: {Range: 'bytes=0-3'}});
  var head = Array.from(new Uint8Array(await part.arrayBuffer())).map(function (b) { return b.toString(16); });
  var whole = new Uint8Array(await (await fetch('movie.swf')).arrayBuffer());
  document.title = 'range ' + part.status + ' ' + part.headers.get('Content-Range') + ' ' + head.join('.')
                   + ' ' + whole.length + ' ' + whole[3];
};"""
        root = self.make_book({"intro.htm": page("loading", "", script), "movie.swf": old})
        viewer = self.start_viewer(root, "--encoding", "949")
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("range "),
                                        what="the page's two fetches")
        # The range is counted over the bytes served: converted ("한국어"
        # takes 6 bytes in CP949 and 9 in UTF-8) and with the scripting block.
        size = int(caption["text"].split()[-2])
        self.assertGreater(size, len(old) + 3, viewer.report())
        self.assertEqual(caption["text"], f"range 206 bytes 0-3/{size} 46.57.53.6 {size} 6", viewer.report())

    def test_a_version_6_movie_is_served_as_it_is(self):
        viewer, caption = self.play({"movie.swf": movie(6, [do_action(fs_command("say", "한국어", "utf-8"),
                                                                       action(STOP))])})
        self.assertEqual(caption, "fs say 한국어", viewer.report())
        self.assertEqual([(e["converted"], e["reason"]) for e in viewer.events("movie")],
                         [(False, "version 6 and later store UTF-8")], viewer.report())

    def test_in_the_players_own_code_page_a_movie_is_served_as_it_is(self):
        # What the player made of a Korean movie before: the code page's
        # bytes read as Windows-1252.
        viewer, caption = self.play({"movie.swf": movie(5, [do_action(fs_command("say", "한국어"), action(STOP))])},
                                    encoding="1252")
        self.assertEqual(caption, "fs say " + "한국어".encode("cp949").decode("cp1252"), viewer.report())
        self.assertEqual(viewer.events("movie")[0]["converted"], False, viewer.report())


# ActionScript whose result depends on the movie's version, each as actions
# that leave one value: (name, actions). A converted movie is marked
# version 6; these are what it may notice.
PROBES = [
    ("split-default", push(0, "a,b", "split") + action(CALL_METHOD) + push("length") + action(GET_MEMBER)),
    ("number-octal", push("010", 1, "Number") + action(CALL_FUNCTION)),
    ("number-hex", push("0x1F", 1, "Number") + action(CALL_FUNCTION)),
    ("typeof-_global", push("_global") + action(GET_VARIABLE) + action(TYPE_OF)),
    ("charCodeAt-past-end", push(5, 1, "abc", "charCodeAt") + action(CALL_METHOD)),
    ("date-plus-text-is-number", push(0, 1, "Date") + action(NEW_OBJECT) + push("") + action(ADD2) + push("0")
     + action(STRING_EQUALS)),
    ("names-ignore-case", push("Abc", 1) + action(0x1D) + push("abc") + action(GET_VARIABLE)),
    ("missing-as-text", push("[", "nothing") + action(GET_VARIABLE) + action(STRING_ADD) + push("]")
     + action(STRING_ADD)),
    ("length-of-korean", push("한국어") + action(0x14)),
    ("mbord-of-korean", push("한") + action(0x36)),
]


def probe_movie():
    actions = push("FSCommand:probe")
    for index, (name, probe) in enumerate(PROBES):
        actions += push(name + "=") + probe + action(STRING_ADD)
        if index:
            actions += action(STRING_ADD)
        if index < len(PROBES) - 1:
            actions += push(" ") + action(STRING_ADD)
    return movie(5, [do_action(actions, action(GET_URL2, b"\x00"), action(STOP))])


# The window keeps a title holding "undefined" from its caption: the page
# writes "void" for it.
PROBE_PAGE = page("loading", FLASH_OBJECT.format(name="m", src="movie.swf"),
                  "function m_DoFSCommand(command, args) {"
                  " document.title = 'fs ' + command + ' ' + args.replace(/undefined/g, 'void'); }")


class VersionDifferencesTest(MovieTestCase):
    """The same movie as it is (version 5, strings read in Windows-1252: the
    book's code page is the player's own) and converted (version 6): what
    the player does differently for each probe."""

    # probe: (as it is, converted)
    EXPECTED = {
        "split-default": ("2", "1"),                # split() without a delimiter cuts at "," in version 5
        "number-octal": ("10", "8"),                # Number() reads a leading 0 as octal from version 6
        "number-hex": ("NaN", "31"),                # and 0x as hexadecimal
        "typeof-_global": ("void", "object"),       # _global exists from version 6
        "charCodeAt-past-end": ("0", "NaN"),
        "date-plus-text-is-number": ("true", "false"),  # a Date adds as its number in version 5
        "names-ignore-case": ("1", "1"),            # case matters from version 7 only
        "missing-as-text": ("[]", "[]"),            # undefined reads "undefined" from version 7 only
        "length-of-korean": ("6", "3"),             # the code page's bytes, then the characters
        "mbord-of-korean": ("199", "54620"),        # the first byte read as Windows-1252, then U+D55C
    }

    def probe(self, encoding):
        viewer, caption = self.play({"movie.swf": probe_movie()}, encoding=encoding, title_prefix="fs probe ",
                                    movie_page=PROBE_PAGE)
        return dict(item.split("=", 1) for item in caption[len("fs probe "):].split(" ")), viewer

    def test_clip_methods_fire_from_version_6(self):
        # this.onEnterFrame = function () { fscommand("enter", "fired"); }
        # in frame 1; frame 3 says "none". Flash 5 has no clip methods.
        method = get_url("FSCommand:enter", "fired")
        define = (push("this") + action(GET_VARIABLE) + push("onEnterFrame")
                  + action(0x9B, b"\x00" + u16(0) + u16(len(method))) + method + action(SET_MEMBER))
        frames = [do_action(define), b"", do_action(fs_command("enter", "none"), action(STOP))]
        for encoding, expected in (("1252", "fs enter none"), ("949", "fs enter fired")):
            with self.subTest(encoding=encoding):
                # A Korean text makes the movie one the conversion takes.
                label = tag(43, "첫장".encode("cp949") + b"\x00")
                viewer, caption = self.play({"movie.swf": movie(5, [label + frames[0], *frames[1:]])},
                                            encoding=encoding, title_prefix="fs enter ")
                self.assertEqual(caption, expected, viewer.report())

    def test_what_a_movie_may_notice_of_version_6(self):
        for encoding, column, converted in (("1252", 0, False), ("949", 1, True)):
            with self.subTest(encoding=encoding):
                got, viewer = self.probe(encoding)
                self.assertEqual([e["converted"] for e in viewer.events("movie")], [converted], viewer.report())
                self.assertEqual(got, {name: values[column] for name, values in self.EXPECTED.items()},
                                 viewer.report())


if __name__ == "__main__":
    unittest.main()
