"""Pages of the book: page folder, notifications, frames, and what the book's scheme serves."""

import os
import unittest

from viewer_harness import ViewerTestCase, file_url, page, png, write_tree


def link_page(title, href):
    """A page that follows `href` on load, as a click on a link would."""
    return page(title, f"<a id='next' href='{href}'>next</a>",
                "window.onload = function () { document.getElementById('next').click(); };")


class PageFolderTest(ViewerTestCase):
    """The page folder in `document` events is the folder of the page shown."""

    def test_start_page_in_a_subfolder(self):
        book = self.make_book({"Reader.exe": "MZ", "Reader/EBook.htm": page("ebook")})
        viewer = self.start_viewer(book)
        document = viewer.wait_for("document")
        self.assertEqual(document["url"], file_url(book + "/Reader/EBook.htm"))
        self.assertEqual(document["page_folder"], book + "/Reader")

    def test_page_folder_follows_each_document(self):
        book = self.make_book({
            "intro.htm": link_page("intro", "pages/sub/p.htm"),
            "pages/sub/p.htm": link_page("p", "../../my pages/q.htm"),
            "my pages/q.htm": link_page("q", "../r.html"),
            "r.html": page("r"),
        })
        viewer = self.start_viewer(book)
        expected = [
            ("intro.htm", book),
            ("pages/sub/p.htm", book + "/pages/sub"),
            # Blanks are decoded in the URL the viewer works with.
            ("my pages/q.htm", book + "/my pages"),
            ("r.html", book),
        ]
        for name, folder in expected:
            with self.subTest(page=name):
                document = viewer.wait_for("document", url=file_url(os.path.join(book, name)))
                self.assertEqual(document["page_folder"], folder)
        viewer.wait_for("caption", text="r")

    def test_a_document_without_htm_leaves_the_page_folder(self):
        book = self.make_book({
            "intro.htm": link_page("intro", "sub/notes.txt?x=1"),
            "sub/notes.txt": "plain text",
        })
        viewer = self.start_viewer(book)
        viewer.wait_for("document", url=file_url(book + "/intro.htm"))
        # A query keeps the text file from the shell; the browser shows it.
        viewer.wait_for("request", text=file_url(book + "/sub/notes.txt?x=1"), command="none")
        document = viewer.wait_for("document", url=file_url(book + "/sub/notes.txt?x=1"))
        self.assertEqual(document["page_folder"], book)


def counting_page(title, extra=""):
    """A page whose CmdFromApp counts its calls and shows the last arguments."""
    script = ("var calls = 0;\n"
              "function CmdFromApp() {\n"
              "  calls++;\n"
              "  var args = Array.prototype.slice.call(arguments);\n"
              "  document.title = 'calls ' + calls + ': ' + args.length + ' ' + args.join('|')\n"
              "    + (this === window ? ' on window' : ' elsewhere');\n"
              "}\n" + extra)
    return page(title, "<p><a id='anchor' href='#part2'>part 2</a></p><p id='part2'>part 2</p>", script)


class NotificationTest(ViewerTestCase):
    """CmdFromApp("notify", "app") after each document and with each navigation."""

    def test_page_is_notified_after_loading_and_on_each_navigation(self):
        book = self.make_book({"intro.htm": counting_page(
            "counting", "document.onkeydown = function (e) { if (e.key == 'g') location.href = '#part2'; };")})
        viewer = self.start_viewer(book)
        viewer.wait_for("document")
        viewer.wait_for("caption", text="calls 1: 2 notify|app on window")
        self.assertEqual(viewer.wait_for("notify"), {"event": "notify", "ok": True, "error": None})

        viewer.key("g")
        viewer.wait_for("request", text=file_url(book + "/intro.htm#part2"), command="none")
        viewer.wait_for("caption", text="calls 2: 2 notify|app on window")

    def test_each_page_of_a_walk_is_notified(self):
        book = self.make_book({
            "intro.htm": counting_page("one", "window.onload = function () { location.href = 'two.htm'; };"),
            "two.htm": counting_page("two"),
        })
        viewer = self.start_viewer(book)
        viewer.wait_for("document", url=file_url(book + "/two.htm"))
        # two.htm is a fresh page: its own count starts at one.
        viewer.wait_for("caption", text="calls 1: 2 notify|app on window")
        self.assertTrue(all(e["ok"] for e in viewer.events("notify")), viewer.report())

    def test_failed_calls_are_reported_with_their_cause(self):
        cases = [
            ("no CmdFromApp", "", "JSCall Error:\nUnknown name."),
            ("CmdFromApp throws", "function CmdFromApp(a, b) { throw new Error('no'); }",
             "JSCall Error:\nException occurred."),
            ("CmdFromApp throws a string", "function CmdFromApp(a, b) { throw 'no'; }",
             "JSCall Error:\nException occurred."),
        ]
        for number, (name, script, error) in enumerate(cases):
            with self.subTest(name):
                book = self.make_book({"intro.htm": page(name, "", script)}, folder=f"book{number}")
                viewer = self.start_viewer(book)
                notify = viewer.wait_for("notify")
                self.assertEqual(notify, {"event": "notify", "ok": False, "error": error})
                self.assertTrue(viewer.alive())
                viewer.stop()

    def test_cmdfromapp_that_navigates_does_not_hang_the_viewer(self):
        book = self.make_book({
            "intro.htm": page("first", "",
                              "var calls = 0;\n"
                              "function CmdFromApp(a, b) { if (++calls == 1) location.href = 'second.htm'; }"),
            "second.htm": page("second", "",
                               "function CmdFromApp(a, b) { document.title = 'second notified'; }\n"
                               "document.onkeydown = function (e) { if (e.key == 'x') location.href = '#app:exit@'; };"),
        })
        viewer = self.start_viewer(book)
        viewer.wait_for("request", text=file_url(book + "/second.htm"), command="none")
        viewer.wait_for("document", url=file_url(book + "/second.htm"))
        viewer.wait_for("caption", text="second notified")
        # Still answering the user: a key asks for the exit command.
        viewer.key("x")
        viewer.wait_for("request", command="exit")
        self.assertExitsCleanly(viewer)

    def test_cmdfromapp_that_navigates_on_every_call(self):
        # Each notification starts a navigation, which is another notification.
        book = self.make_book({
            "intro.htm": page("first", "",
                              "var calls = 0;\n"
                              "function CmdFromApp(a, b) { calls++; location.href = '#call' + calls;\n"
                              "  if (calls == 5) location.href = '#app:exit@'; }"),
        })
        viewer = self.start_viewer(book)
        viewer.wait_for("request", command="exit")
        self.assertExitsCleanly(viewer)


def undeclared_page(title, encoding):
    """A page in a legacy encoding that does not say which."""
    return b"<html><head><title>" + title.encode(encoding) + b"</title></head><body></body></html>"


class EncodingTest(ViewerTestCase):
    """Pages that declare no charset are read in the locale's legacy code page."""

    def test_undeclared_pages_follow_the_locale_or_the_option(self):
        # (name, LANG, options, page, caption expected)
        cases = [
            ("Korean locale", "ko_KR.UTF-8", [], undeclared_page("한글 제목", "cp949"), "한글 제목"),
            ("Japanese locale", "ja_JP.UTF-8", [], undeclared_page("日本語の本", "cp932"), "日本語の本"),
            ("other locales read Western", "C.UTF-8", [], undeclared_page("Café déjà", "cp1252"), "Café déjà"),
            ("the option wins", "C.UTF-8", ["--encoding", "CP949"], undeclared_page("한글 제목", "cp949"),
             "한글 제목"),
            ("a declared charset wins", "ko_KR.UTF-8", [], page("Café 한글"), "Café 한글"),
        ]
        for number, (name, lang, options, content, caption) in enumerate(cases):
            with self.subTest(name):
                book = self.make_book({"intro.htm": content}, folder=f"book{number}")
                viewer = self.start_viewer(book, *options, env={"LANG": lang})
                viewer.wait_for("document")
                shown = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"], what="caption")
                self.assertEqual(shown["text"], caption)
                viewer.stop()


class FramesTest(ViewerTestCase):

    def test_frames_of_the_book_script_each_other(self):
        book = self.make_book({
            "intro.htm": "<html><head><title>frames</title><script>\n"
                         "function go() {\n"
                         "  try { frames['b'].report(); }\n"
                         "  catch (e) { document.title = 'parent blocked: ' + e.name; }\n"
                         "}\n</script></head>\n"
                         "<frameset cols='50%,50%' onload='go()'>"
                         "<frame name='a' src='pages/a.htm'><frame name='b' src='pages/b.htm'></frameset></html>",
            "pages/a.htm": page("a", "<p id='fruit'>apple</p>"),
            "pages/b.htm": page("b", "", "function report() {\n"
                                "  try { parent.document.title = 'a says ' + parent.frames['a'].document\n"
                                "    .getElementById('fruit').textContent; }\n"
                                "  catch (e) { parent.document.title = 'sibling blocked: ' + e.name; }\n"
                                "}"),
        })
        viewer = self.start_viewer(book)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"] not in ("frames", ""),
                                        what="caption set by a frame")
        self.assertEqual(caption["text"], "a says apple", viewer.report())

    def test_frame_navigations_pass_through_the_request_cycle(self):
        book = self.make_book({
            "intro.htm": "<html><head><title>frames</title></head>"
                         "<frameset cols='50%,50%'><frame src='pages/a.htm'><frame src='pages/b.htm'></frameset></html>",
            "pages/a.htm": page("a"),
            "pages/b.htm": page("b"),
        })
        viewer = self.start_viewer(book)
        for name in ("pages/a.htm", "pages/b.htm"):
            viewer.wait_for("request", text=file_url(os.path.join(book, name)), command="none")
        # Only the top document counts as the page on display.
        document = viewer.wait_for("document")
        self.assertEqual(document["url"], file_url(book + "/intro.htm"))
        self.assertEqual(document["page_folder"], book)


def probe_script(probes):
    """Loads each (name, kind, url) and sets the title to 'name:ok|failed ...'."""
    lines = ["function probe(kind, url) {",
             "  return new Promise(function (done) {",
             "    if (kind == 'fetch') {",
             "      fetch(url).then(function (r) { done(r.ok ? 'ok' : 'status' + r.status); },",
             "                      function () { done('failed'); });",
             "      return;",
             "    }",
             "    var element = document.createElement(kind);",
             "    element.onload = function () { done(kind == 'script' && !window.scriptRan ? 'no-run' : 'ok'); };",
             "    element.onerror = function () { done('failed'); };",
             "    element.src = url;",
             "    document.body.appendChild(element);",
             "  });",
             "}",
             "window.onload = async function () {",
             "  var results = [];"]
    for name, kind, url in probes:
        lines.append(f"  results.push('{name}:' + await probe('{kind}', '{url}'));")
    lines += ["  document.title = results.join(' ');", "};"]
    return "\n".join(lines)


class BookSchemeTest(ViewerTestCase):

    def test_names_that_differ_in_letter_case_resolve(self):
        book = self.make_book({
            "intro.htm": page("loading", "<a id='next' href='Pages/NEXT.HTM'>next</a>", probe_script([
                ("image", "img", "IMG/Logo.PNG"),
                ("script", "script", "lib/UTIL.js"),
                ("text", "fetch", "DATA/Notes.TXT"),
            ]) + "\ndocument.onkeydown = function (e) { if (e.key == 'n') document.getElementById('next').click(); };"),
            "img/logo.png": png(),
            "Lib/util.JS": "window.scriptRan = true;",
            "data/notes.txt": "notes",
            "pages/next.htm": page("next page"),
        })
        viewer = self.start_viewer(book)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("image:"),
                                        what="probe results")
        self.assertEqual(caption["text"], "image:ok script:ok text:ok")
        viewer.key("n")
        viewer.wait_for("caption", text="next page")
        # The link is reported as written.
        viewer.wait_for("document", url=file_url(book + "/Pages/NEXT.HTM"))

    def test_fetches_see_the_type_of_what_they_get(self):
        # WebAssembly compiles while it streams in only when the response
        # says what it is; the Flash player's code is loaded that way.
        files = {"code.wasm": b"\0asm\1\0\0\0", "notes.txt": "notes", "page.htm": page("page"), "data.bin": b"\1\2"}
        fetches = "".join(f"  types.push(await fetch('{name}').then(function (r) {{ return r.headers.get('Content-Type'); }}));\n"
                          for name in files)
        script = ("window.onload = async function () {\n  var types = [];\n" + fetches
                  + "  var streamed = await WebAssembly.instantiateStreaming(fetch('code.wasm')).then(\n"
                  + "    function () { return 'streamed'; }, function (e) { return 'refused ' + e; });\n"
                  + "  document.title = 'types ' + types.join(' | ') + ' | ' + streamed;\n};")
        book = self.make_book({"intro.htm": page("loading", "", script), **files})
        viewer = self.start_viewer(book)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("types "),
                                        what="the types")
        self.assertEqual(caption["text"], "types application/wasm | text/plain | text/html | application/octet-stream"
                                          " | streamed")

    def test_ranges_give_the_parts_a_player_seeks_to(self):
        ranges = ["", "bytes=2-5", "bytes=7-", "bytes=-3", "bytes=0-99", "bytes=10-", "bytes=5-1,7-8"]
        script = ("window.onload = async function () {\n  var seen = [];\n"
                  f"  for (var range of {ranges!r}) {{\n"
                  "    var response = await fetch('Movie.WMV', range ? {headers: {Range: range}} : {});\n"
                  "    var h = response.headers;\n"
                  "    seen.push([response.status, h.get('Content-Range'), h.get('Accept-Ranges'),\n"
                  "               h.get('Content-Type'), '[' + await response.text() + ']'].map(String).join(' '));\n"
                  "  }\n"
                  "  document.title = 'ranges ' + seen.join(' | ');\n};")
        book = self.make_book({"intro.htm": page("loading", "", script), "movie.wmv": "0123456789"})
        viewer = self.start_viewer(book)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("ranges "),
                                        what="the ranges")
        self.assertEqual(caption["text"][len("ranges "):].split(" | "), [
            "200 null bytes video/x-ms-asf [0123456789]",
            "206 bytes 2-5/10 bytes video/x-ms-asf [2345]",
            "206 bytes 7-9/10 bytes video/x-ms-asf [789]",
            "206 bytes 7-9/10 bytes video/x-ms-asf [789]",
            "206 bytes 0-9/10 bytes video/x-ms-asf [0123456789]",
            "416 bytes */10 bytes video/x-ms-asf []",
            # Several ranges at once: the whole file, as servers may answer.
            "200 null bytes video/x-ms-asf [0123456789]",
        ])

    def test_files_outside_the_book_are_refused(self):
        secret = write_tree(self.tmp, {"secret.txt": "secret", "secret.png": png(), "secret.js": "window.scriptRan = 1;"})
        book = self.make_book({
            "intro.htm": page("loading", "", probe_script([
                # The first two show the probes can succeed.
                ("inside", "fetch", "inside.txt"),
                ("insideimage", "img", "inside.png"),
                ("parent", "fetch", "../secret.txt"),
                ("parentimage", "img", "../secret.png"),
                ("parentscript", "script", "../secret.js"),
                ("escaped", "fetch", "%2e%2e/secret.txt"),
                ("deep", "fetch", "sub/../../secret.txt"),
                ("absolute", "fetch", "/etc/hostname"),
                ("link", "fetch", "link.txt"),
                ("linkedfolder", "fetch", "linked/secret.txt"),
            ])),
            "inside.txt": "inside",
            "inside.png": png(),
            "sub/keep.txt": "",
        })
        os.symlink(os.path.join(secret, "secret.txt"), os.path.join(book, "link.txt"))
        os.symlink(secret, os.path.join(book, "linked"))
        viewer = self.start_viewer(book)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("inside:"),
                                        what="probe results")
        self.assertEqual(caption["text"].split(), [
            "inside:ok", "insideimage:ok", "parent:failed", "parentimage:failed", "parentscript:failed",
            "escaped:failed", "deep:failed", "absolute:failed", "link:failed", "linkedfolder:failed"])

    def test_a_web_page_cannot_reach_the_book(self):
        server = self.serve({})
        book = self.make_book({"intro.htm": link_page("book", server.url("/web.htm")),
                               "inside.txt": "inside", "inside.png": png()})
        server.pages["/web.htm"] = page("loading", "", probe_script([
            ("fetch", "fetch", "quire-book://" + book + "/inside.txt"),
            ("image", "img", "quire-book://" + book + "/inside.png"),
        ]))
        viewer = self.start_viewer(book)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("fetch:"),
                                        what="probe results")
        self.assertEqual(caption["text"], "fetch:failed image:failed")


if __name__ == "__main__":
    unittest.main()
