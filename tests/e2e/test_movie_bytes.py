"""Preloaders read the byte counts of the file on disk, whatever the scheme
adds to the movie it serves (its blocks, decompression). A lesson movie
tells its own counts and those of the movies it loads with a
MovieClipLoader, into a clip and into a level; the page puts them in its
title beside the movie's PercentLoaded(). An ActionScript 3 movie that
prints, and one it loads, count their files in LoaderInfo and in the
progress events of the load."""

import os
import random
import struct
import unittest
import zlib

from test_input_methods import stage_rect, u30
from test_movie_print import AbcPool, code
from test_movie_scripting import FLASH_OBJECT_PAGE, MovieScriptingTestCase, function, push
from test_movies import GET_MEMBER, GET_VARIABLE, CALL_METHOD, ADD2, action, do_action, get_url, movie, tag, u16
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

# onLoadProgress(t, a, b): _root["p" + t._url] = a + " " + b; and what the
# loaded clip counts of itself then, before its first frame has run:
# _root["c" + t._url] = t.getBytesLoaded() + " " + t.getBytesTotal()
ON_PROGRESS = function(["t", "a", "b"], set_member(ROOT, joined(push("p"), member(get("t"), "_url")),
                                                    joined(get("a"), push(" "), get("b")))
                       + set_member(ROOT, joined(push("c"), member(get("t"), "_url")), counts(get("t"))))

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
        ROOT + joined(push("c"), member(get("t"), "_url")) + action(GET_MEMBER), push(";"),
        member(get("g"), "bytesLoaded"), push(" "), member(get("g"), "bytesTotal"), push(";"),
        member(get("t"), "_framesloaded"), push(" "), member(get("t"), "_totalframes"), push("|")))
    + set_member(ROOT, push("inits"), joined(member(ROOT, "inits"), push(1)))
    + member(ROOT, "inits") + push(4) + action(EQUALS2) + action(NOT) + action(IF, struct.pack("<h", len(REPORT)))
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
    call(get("this"), "createEmptyMovieClip", push("old"), push(2)) + action(POP),
    call(get("mcl"), "loadClip", push("old.swf"), get("old")) + action(POP),
    call(get("this"), "createEmptyMovieClip", push("korean"), push(3)) + action(POP),
    call(get("mcl"), "loadClip", push("korean.swf"), get("korean")) + action(POP),
    action(STOP))

PAGE = page("loading", FLASH_OBJECT_PAGE,
            "function m_DoFSCommand(c, a) { document.title = 'bytes ' + a + '|' + m.PercentLoaded(); }")


def compressed(movie_bytes):
    return b"CWS" + movie_bytes[3:8] + zlib.compress(movie_bytes[8:])


def declared(movie_bytes):
    return struct.unpack("<I", movie_bytes[4:8])[0]


# The ActionScript 3 opcodes the movies use.
(PUSH_SCOPE, CALL_PROP_VOID, RETURN_VOID, CONSTRUCT_SUPER, CONSTRUCT_PROP, NEW_CLASS, FIND_PROP_STRICT, GET_LEX,
 SET_PROPERTY, GET_SCOPE_OBJECT, GET_PROPERTY, INIT_PROPERTY, CONVERT_S, ADD, PUSH_STRING, GET_LOCAL_0, GET_LOCAL_1,
 SET_LOCAL_1) = (0x30, 0x4F, 0x47, 0x49, 0x4A, 0x58, 0x5D, 0x60, 0x61, 0x65, 0x66, 0x68, 0x70, 0xA0, 0x2C, 0xD0, 0xD1,
                 0xD5)


def as3_movie(class_name, build, blob):
    """A Flash 10 movie whose document class `class_name`, a MovieClip, has
    the methods `build(pool)` gives ([(name, parameter count, code)], the
    first its constructor, with no name, each further one a method trait),
    the slots "loader" and "seen", and a DefineBinaryData tag of `blob`."""
    pool = AbcPool()
    main, clip = pool.qname(class_name), pool.qname("MovieClip", "flash.display")
    methods = build(pool)
    class_init = code(GET_LOCAL_0, PUSH_SCOPE, RETURN_VOID)
    script_init = code(GET_LOCAL_0, PUSH_SCOPE, GET_SCOPE_OBJECT, u30(0), GET_LEX, u30(clip), NEW_CLASS, u30(0),
                       INIT_PROPERTY, u30(main), RETURN_VOID)
    # (name, parameter count, code); the constructor and class initialiser
    # first, the script initialiser last.
    bodies = methods[:1] + [(None, 0, class_init)] + methods[1:] + [(None, 0, script_init)]
    method_infos = u30(len(bodies)) + b"".join(u30(count) + u30(0) + u30(0) * count + u30(0) + b"\x00"
                                               for _, count, _ in bodies)
    traits = [u30(pool.qname(name)) + b"\x01" + u30(0) + u30(index + 2) for index, (name, _, _) in enumerate(methods[1:])]
    traits += [u30(pool.qname(slot)) + b"\x00" + u30(0) + u30(0) + u30(0) for slot in ("loader", "seen")]
    instance = u30(main) + u30(clip) + b"\x01" + u30(0) + u30(0) + u30(len(traits)) + b"".join(traits)
    classes = u30(1) + instance + u30(1) + u30(0)
    scripts = u30(1) + u30(len(bodies) - 1) + u30(1) + u30(main) + b"\x04" + u30(1) + u30(0)
    abc_bodies = u30(len(bodies)) + b"".join(u30(i) + u30(10) + u30(count + 2) + u30(0) + u30(4)
                                             + u30(len(body)) + body + u30(0) + u30(0)
                                             for i, (_, count, body) in enumerate(bodies))
    abc = u16(16) + u16(46) + pool.bytes() + method_infos + u30(0) + classes + scripts + abc_bodies
    tags = (tag(69, b"\x08\x00\x00\x00") + tag(82, b"\x00\x00\x00\x00" + b"\x00" + abc)
            + tag(87, u16(1) + b"\x00" * 4 + blob)
            + tag(76, u16(1) + u16(0) + class_name.encode() + b"\x00") + tag(1) + tag(0))
    body = stage_rect(200, 100) + u16(12 << 8) + u16(1) + tags
    return b"FWS" + bytes([10]) + struct.pack("<I", 8 + len(body)) + body


def fscommand(pool, command, *value):
    name = pool.qname("fscommand", "flash.system")
    return code(FIND_PROP_STRICT, u30(name), PUSH_STRING, u30(pool.string(command)), *value, CALL_PROP_VOID,
                u30(name), u30(2))


def as_text(*value):
    return code(*value, CONVERT_S)


def counts_of(pool, *info):
    """String(info.bytesLoaded) + " " + String(info.bytesTotal)"""
    return code(as_text(*info, GET_PROPERTY, u30(pool.qname("bytesLoaded"))), PUSH_STRING, u30(pool.string(" ")), ADD,
                as_text(*info, GET_PROPERTY, u30(pool.qname("bytesTotal"))), ADD)


def printing_text(pool):
    """String(PrintJob.isSupported): flash.printing's PrintJob, which the
    scheme serves as the viewer's own."""
    return as_text(GET_LEX, u30(pool.qname("PrintJob", "flash.printing")), GET_PROPERTY,
                   u30(pool.qname("isSupported")))


def as3_lesson(pool):
    """The lesson: it loads child.swf with a Loader, keeps the last progress
    event's counts in "seen", and once the load is complete tells the page
    "bytes" with its own counts, "seen", the loaded movie's counts and
    whether it prints."""
    s, q = pool.string, pool.qname
    loader, info = q("Loader", "flash.display"), q("contentLoaderInfo")
    request = q("URLRequest", "flash.net")

    def listen(event, method):
        return code(GET_LOCAL_1, GET_PROPERTY, u30(info), PUSH_STRING, u30(s(event)), GET_LOCAL_0, GET_PROPERTY,
                    u30(q(method)), CALL_PROP_VOID, u30(q("addEventListener")), u30(2))

    construct = code(GET_LOCAL_0, PUSH_SCOPE, GET_LOCAL_0, CONSTRUCT_SUPER, u30(0),
                     FIND_PROP_STRICT, u30(loader), CONSTRUCT_PROP, u30(loader), u30(0), SET_LOCAL_1,
                     GET_LOCAL_0, GET_LOCAL_1, SET_PROPERTY, u30(q("loader")),
                     listen("progress", "progressed"), listen("complete", "completed"),
                     GET_LOCAL_1, FIND_PROP_STRICT, u30(request), PUSH_STRING, u30(s("child.swf")), CONSTRUCT_PROP,
                     u30(request), u30(1), CALL_PROP_VOID, u30(q("load")), u30(1), RETURN_VOID)
    progressed = code(GET_LOCAL_0, PUSH_SCOPE, GET_LOCAL_0, counts_of(pool, GET_LOCAL_1), SET_PROPERTY,
                      u30(q("seen")), RETURN_VOID)
    bar = code(PUSH_STRING, u30(s("|")), ADD)
    completed = code(GET_LOCAL_0, PUSH_SCOPE, fscommand(pool, "bytes", code(
        counts_of(pool, GET_LOCAL_0, GET_PROPERTY, u30(q("loaderInfo"))), bar,
        GET_LOCAL_0, GET_PROPERTY, u30(q("seen")), ADD, bar,
        counts_of(pool, GET_LOCAL_1, GET_PROPERTY, u30(q("target"))), ADD, bar, printing_text(pool), ADD)),
        RETURN_VOID)
    return [(None, 0, construct), ("progressed", 1, progressed), ("completed", 1, completed)]


def as3_child(pool):
    """The loaded movie tells the page whether it prints."""
    construct = code(GET_LOCAL_0, PUSH_SCOPE, GET_LOCAL_0, CONSTRUCT_SUPER, u30(0),
                     fscommand(pool, "child", printing_text(pool)), RETURN_VOID)
    return [(None, 0, construct)]


AS3_PAGE = page("loading", FLASH_OBJECT_PAGE, """
var child = '';
function m_DoFSCommand(c, a) {
  if (c === 'child') child = a;
  if (c === 'bytes') document.title = 'bytes ' + a + '|' + child;
}""")


class ByteCountsTest(MovieScriptingTestCase):

    def test_a_preloader_reads_the_files_own_byte_counts(self):
        # Three frames with some bytes each, as the movies preloaders wait for.
        frames = [tag(9, b"\x10\x20\x30" * 40)] * 3
        lesson = movie(8, [LESSON])
        child = compressed(movie(8, frames))
        level = movie(6, frames)
        # Movies of Flash 4, which cannot count their bytes themselves (the
        # version has no action for it), as the lesson counts them: one
        # served with its print action rewritten, one whose string is in the
        # book's code page, served converted (and so scripted).
        stop, korean = action(STOP), "교재".encode("cp949")
        old = movie(4, [frames[0] + do_action(stop), frames[1] + do_action(get_url("print:#bframe", "_level0")),
                        frames[2]])
        korean_old = movie(4, [frames[0] + do_action(action(0x96, b"\x00x\x00\x00" + korean + b"\x00"),
                                                     action(SET_VARIABLE), stop), frames[1], frames[2]])
        viewer, caption = self.lesson({"intro.htm": PAGE, "movie.swf": lesson, "child.swf": child,
                                       "level.swf": level, "old.swf": old, "korean.swf": korean_old}, "bytes ",
                                      "--encoding", "949")
        self.assertEqual(sorted(os.path.basename(e["file"]) for e in viewer.events("movie") if e["scripted"]),
                         ["child.swf", "korean.swf", "level.swf", "movie.swf"], viewer.report())
        fields = caption[len("bytes "):].split("|")
        self.assertEqual(fields[0], f"{len(lesson)} {len(lesson)}", viewer.report())
        lines = {}
        for line in fields[1:-2]:
            url, _, report = line.partition("=")
            lines[url.rsplit("/", 1)[-1]] = report
        expected = {}
        for name, data in (("child.swf", child), ("level.swf", level), ("old.swf", old), ("korean.swf", korean_old)):
            expected[name] = (f"{declared(data)} {declared(data)};{len(data)} {len(data)};"
                              f"{declared(data)} {declared(data)};{len(data)} {len(data)};3 3")
        self.assertEqual(lines, expected, viewer.report())
        self.assertEqual(fields[-2:], [f"level {len(level)}", "100"], viewer.report())

    def test_an_actionscript_3_movie_that_prints_counts_its_file(self):
        # The lesson is packed with zlib, as Flash wrote it; the viewer's
        # PrintJob makes its zlib too large, so it is served packed with
        # LZMA (its two blocks of noise lie further apart than zlib sees).
        # The loaded movie is unpacked on disk and is served packed.
        noise = random.Random(7).randbytes(40000)
        lesson = compressed(as3_movie("Main", as3_lesson, noise + noise))
        child = as3_movie("Child", as3_child, b"\x00" * 20000)
        viewer, caption = self.lesson({"intro.htm": AS3_PAGE, "movie.swf": lesson, "child.swf": child}, "bytes ")
        self.assertEqual(caption.split(" ", 1)[1].split("|"),
                         [f"{len(lesson)} {len(lesson)}", f"{len(child)} {len(child)}",
                          f"{len(child)} {len(child)}", "true", "true"], viewer.report())


if __name__ == "__main__":
    unittest.main()
