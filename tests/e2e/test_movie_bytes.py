"""Preloaders read the byte counts of the file on disk, whatever the scheme
adds to the movie it serves (its blocks, decompression). A lesson movie
tells its own counts and those of the movies it loads with a
MovieClipLoader, into a clip and into a level; the page puts them in its
title beside the movie's PercentLoaded()."""

import os
import struct
import unittest
import zlib

from test_movie_scripting import FLASH_OBJECT_PAGE, MovieScriptingTestCase, function, push
from test_movies import GET_MEMBER, GET_VARIABLE, CALL_METHOD, ADD2, action, do_action, movie, tag
from viewer_harness import page

SET_VARIABLE, SET_MEMBER, NEW_OBJECT, POP, STOP, EQUALS2, NOT, IF, GET_URL2 = (0x1D, 0x4F, 0x40, 0x17, 0x07, 0x49,
                                                                              0x12, 0x9D, 0x9A)


def get(name):
    return push(name) + action(GET_VARIABLE)


def member(obj, name):
    return obj + push(name) + action(GET_MEMBER)


def call(obj, method, *args):
    return b"".join(reversed(args)) + push(len(args)) + obj + push(method) + action(CALL_METHOD)


def joined(*parts):
    out = parts[0]
    for part in parts[1:]:
        out += part + action(ADD2)
    return out


def set_member(obj, name, value):
    return obj + name + value + action(SET_MEMBER)


def counts(clip):
    return joined(call(clip, "getBytesLoaded"), push(" "), call(clip, "getBytesTotal"))


ROOT = get("_root")

# onLoadProgress(t, a, b): _root["p" + t._url] = a + " " + b
ON_PROGRESS = function(["t", "a", "b"], set_member(ROOT, joined(push("p"), member(get("t"), "_url")),
                                                    joined(get("a"), push(" "), get("b"))))

# onLoadInit(t): one line of the report for the movie loaded into t; once
# both are in, the report and the movie's own counts go to the page.
REPORT = push("FSCommand:bytes") + joined(member(ROOT, "own"), push("|"), member(ROOT, "report"),
                                          push("level "), call(member(ROOT, "mcl"), "getProgress", push(5)) + push(
                                              "bytesTotal") + action(GET_MEMBER)) + action(GET_URL2, b"\x00")
ON_INIT = function(["t"], (
    push("g") + call(member(ROOT, "mcl"), "getProgress", get("t")) + action(SET_VARIABLE)
    + set_member(ROOT, push("report"), joined(
        member(ROOT, "report"), member(get("t"), "_url"), push("="), counts(get("t")), push(";"),
        ROOT + joined(push("p"), member(get("t"), "_url")) + action(GET_MEMBER), push(";"),
        member(get("g"), "bytesLoaded"), push(" "), member(get("g"), "bytesTotal"), push(";"),
        member(get("t"), "_framesloaded"), push(" "), member(get("t"), "_totalframes"), push("|")))
    + set_member(ROOT, push("inits"), joined(member(ROOT, "inits"), push(1)))
    + member(ROOT, "inits") + push(2) + action(EQUALS2) + action(NOT) + action(IF, struct.pack("<h", len(REPORT)))
    + REPORT))

LESSON = do_action(
    push("own") + counts(get("this")) + action(SET_VARIABLE),
    push("report", "") + action(SET_VARIABLE),
    push("inits", 0) + action(SET_VARIABLE),
    push("l", 0, "Object") + action(NEW_OBJECT) + action(SET_VARIABLE),
    set_member(get("l"), push("onLoadProgress"), ON_PROGRESS),
    set_member(get("l"), push("onLoadInit"), ON_INIT),
    push("mcl", 0, "MovieClipLoader") + action(NEW_OBJECT) + action(SET_VARIABLE),
    call(get("mcl"), "addListener", get("l")) + action(POP),
    call(get("this"), "createEmptyMovieClip", push("holder"), push(1)) + action(POP),
    call(get("mcl"), "loadClip", push("child.swf"), get("holder")) + action(POP),
    call(get("mcl"), "loadClip", push("level.swf"), push(5)) + action(POP),
    action(STOP))

PAGE = page("loading", FLASH_OBJECT_PAGE,
            "function m_DoFSCommand(c, a) { document.title = 'bytes ' + a + '|' + m.PercentLoaded(); }")


def compressed(movie_bytes):
    return b"CWS" + movie_bytes[3:8] + zlib.compress(movie_bytes[8:])


def declared(movie_bytes):
    return struct.unpack("<I", movie_bytes[4:8])[0]


class ByteCountsTest(MovieScriptingTestCase):

    def test_a_preloader_reads_the_files_own_byte_counts(self):
        # Three frames with some bytes each, as the movies preloaders wait for.
        frames = [tag(9, b"\x10\x20\x30" * 40)] * 3
        lesson = movie(8, [LESSON])
        child = compressed(movie(8, frames))
        level = movie(6, frames)
        viewer, caption = self.lesson({"intro.htm": PAGE, "movie.swf": lesson, "child.swf": child,
                                       "level.swf": level}, "bytes ", "--encoding", "949")
        self.assertEqual(sorted(os.path.basename(e["file"]) for e in viewer.events("movie") if e["scripted"]),
                         ["child.swf", "level.swf", "movie.swf"], viewer.report())
        fields = caption[len("bytes "):].split("|")
        self.assertEqual(fields[0], f"{len(lesson)} {len(lesson)}", viewer.report())
        lines = {}
        for line in fields[1:-2]:
            url, _, report = line.partition("=")
            lines[url.rsplit("/", 1)[-1]] = report
        expected = {}
        for name, data in (("child.swf", child), ("level.swf", level)):
            expected[name] = f"{declared(data)} {declared(data)};{len(data)} {len(data)};{len(data)} {len(data)};3 3"
        self.assertEqual(lines, expected, viewer.report())
        self.assertEqual(fields[-2:], [f"level {len(level)}", "100"], viewer.report())


if __name__ == "__main__":
    unittest.main()
