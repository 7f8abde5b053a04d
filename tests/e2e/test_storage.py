"""What books save between readings: each book's own, kept until the reader forgets it."""

import os
import subprocess

from viewer_harness import ViewerTestCase, page, viewer_binary

# The start page reports what an earlier reading of its book left in local
# storage and in IndexedDB, leaves its own mark in both, and ends the reading.
SAVING_SCRIPT = """
var mark = MARK;
function done(text) {
  document.title = text;
  // The engine writes storage to disk a moment after a change.
  setTimeout(function () { location.href = '#app:exit@'; }, 300);
}
// (A caption that says "undefined" is left out of the window's caption.)
var local = localStorage.getItem('mark') || 'none';
localStorage.setItem('mark', mark);
var request = indexedDB.open('saved', 1);
request.onupgradeneeded = function () { request.result.createObjectStore('kv'); };
request.onerror = function () { done('found local=' + local + ' idb=error'); };
request.onsuccess = function () {
  var transaction = request.result.transaction('kv', 'readwrite');
  var store = transaction.objectStore('kv');
  var read = store.get('mark');
  read.onsuccess = function () {
    var stored = read.result || 'none';
    store.put(mark, 'mark');
    transaction.oncomplete = function () { done('found local=' + local + ' idb=' + stored); };
  };
};
"""


# The start page sets cookies at its first reading and deletes one at the
# next; the lesson in a folder of its own sets one of that folder. The title
# tells what each saw.
COOKIE_PAGE = """
function done(lessonSaw) {
  document.title = 'saw [' + seen + '] now [' + document.cookie + '] lesson [' + lessonSaw + ']';
  setTimeout(function () { location.href = '#app:exit@'; }, 100);
}
var seen = document.cookie;
if (seen.indexOf('last=') < 0) {
  document.cookie = 'last=3; expires=Fri, 31 Dec 2100 23:59:59 GMT';
  document.cookie = 'gone=1; expires=Fri, 31 Dec 2100 23:59:59 GMT';
  document.cookie = 'session=1';
} else {
  document.cookie = 'gone=; expires=Thu, 01 Jan 1970 00:00:00 GMT';
}
window.onload = function () { done(document.getElementById('lesson').contentWindow.document.cookie); };
"""


# Two elements with IE's userData behaviour, one by a style sheet's rule and
# one by its style attribute, and one given it by script; each loads what an
# earlier reading saved, and saves its own; the store is an MSXML document.
# One without the behaviour has no load, save nor expires, as in IE.
USERDATA_PAGE = """
window.onload = function () {
var report = [];
['byRule', 'byStyle', 'byScript'].forEach(function (id) {
  var element = document.getElementById(id);
  if (id === 'byScript') element.addBehavior('#default#userData');
  element.load('answers-' + id);
  var store = element.XMLDocument;
  report.push(id + '=' + (element.getAttribute('q1') || 'none') + ':' + store.documentElement.nodeName + ':' +
              store.selectNodes('ROOTSTUB[@q1]').length);
  element.setAttribute('q1', id + '-saved');
  element.save('answers-' + id);
});
var plain = document.getElementById('plain');
report.push('plain ' + ['load', 'save', 'expires'].filter(function (name) { return name in plain; }).join(',') + '-');
document.title = 'userData ' + report.join(' ');
setTimeout(function () { location.href = '#app:exit@'; }, 100);
};
"""


class SavedStateTest(ViewerTestCase):
    def setUp(self):
        super().setUp()
        self.home = os.path.join(self.tmp, "home")
        os.makedirs(self.home)
        self.books = {name: self.make_book({"intro.htm": page("start", script=SAVING_SCRIPT.replace(
            "MARK", repr(name)))}, folder=name) for name in ("math", "science")}
        self.cookie_books = [self.make_book({
            "intro.htm": page("start", "<iframe id='lesson' src='lesson/1.htm'></iframe>", COOKIE_PAGE),
            "lesson/1.htm": page("lesson", script="document.cookie = 'lesson=1';")}, folder=name)
            for name in ("korean", "english")]

    def home_env(self, **extra):
        return {"HOME": self.home,
                "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
                "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
                **extra}

    def reading(self, book, report="found", **env):
        """One reading of `book` in the shared home: what its start page found."""
        viewer = self.start_viewer(book, env=self.home_env(**env))
        found = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith(report))["text"]
        self.assertExitsCleanly(viewer)
        return found, viewer

    def forget(self, book):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        return subprocess.run([viewer_binary(), "--forget", book], env={**env, **self.home_env()},
                              capture_output=True, text=True, timeout=20)

    def test_each_book_keeps_its_own_state_across_readings(self):
        math, science = self.books["math"], self.books["science"]
        self.assertEqual(self.reading(math)[0], "found local=none idb=none")
        self.assertEqual(self.reading(science)[0], "found local=none idb=none")
        self.assertEqual(self.reading(math)[0], "found local=math idb=math")
        self.assertEqual(self.reading(science)[0], "found local=science idb=science")
        # The same book however it is named: its folder with a slash, a link to it.
        link = os.path.join(self.tmp, "link-to-math")
        os.symlink(math, link)
        for written in (math + "/", link, os.path.join(math, "intro.htm")):
            with self.subTest(book=written):
                self.assertEqual(self.reading(written)[0], "found local=math idb=math")

    def test_forgetting_a_book_removes_its_state_and_no_other(self):
        math, science = self.books["math"], self.books["science"]
        self.reading(math)
        self.reading(science)
        result = self.forget(math)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(f"forgot what the book in {math} saved", result.stdout)
        self.assertIn(os.path.join(self.home, ".local", "share", "quire-viewer", "books"), result.stdout)
        self.assertEqual(self.reading(math)[0], "found local=none idb=none")
        self.assertEqual(self.reading(science)[0], "found local=science idb=science")
        # Twice: nothing is left to forget, and that is no error.
        self.forget(math)
        result = self.forget(math)
        self.assertEqual((result.returncode, result.stdout), (0, f"quire-viewer: nothing is kept for the book in {math}\n"))
        missing = self.forget(os.path.join(self.tmp, "no-such-book"))
        self.assertEqual(missing.returncode, 2, missing.stdout)

    def test_a_home_that_cannot_keep_state_leaves_the_book_working(self):
        math = self.books["math"]
        data_home = os.path.join(self.tmp, "not-a-folder")
        with open(data_home, "w") as f:
            f.write("x")
        before = sorted(os.listdir(math))
        for _ in range(2):
            found, viewer = self.reading(math, XDG_DATA_HOME=data_home)
            # Each reading starts afresh, and says once why.
            self.assertEqual(found, "found local=none idb=none")
            with open(viewer.stderr_path, encoding="utf-8") as f:
                said = [line for line in f if "cannot be kept" in line]
            self.assertEqual(len(said), 1, said)
            self.assertIn(data_home, said[0])
        self.assertEqual(sorted(os.listdir(math)), before)

    def test_cookies_last_as_they_did_in_internet_explorer(self):
        korean, english = self.cookie_books
        first = "saw [] now [last=3; gone=1; session=1] lesson [lesson=1; last=3; gone=1; session=1]"
        self.assertEqual(self.reading(korean, "saw")[0], first)
        # Cookies with an expiry stay, session cookies do not, and a past date
        # deletes; the lesson's cookie is its folder's alone.
        self.assertEqual(self.reading(korean, "saw")[0], "saw [last=3; gone=1] now [last=3] lesson [lesson=1; last=3]")
        self.assertEqual(self.reading(english, "saw")[0], first)
        self.forget(korean)
        self.assertEqual(self.reading(korean, "saw")[0], first)

    def test_userdata_is_there_at_the_next_reading(self):
        book = self.make_book({"intro.htm": page(
            "start",
            "<input id='byRule' class='kept'><span id='byStyle' style='behavior: url(#default#userData)'></span>"
            "<div id='byScript'></div><p id='plain'></p>",
            USERDATA_PAGE, head="<style>.kept { color: red; behavior:url('#default#userdata') }</style>")},
            folder="quiz")
        self.assertEqual(self.reading(book, "userData")[0],
                         "userData byRule=none:ROOTSTUB:0 byStyle=none:ROOTSTUB:0 byScript=none:ROOTSTUB:0 plain -")
        self.assertEqual(self.reading(book, "userData")[0],
                         "userData byRule=byRule-saved:ROOTSTUB:1 byStyle=byStyle-saved:ROOTSTUB:1 "
                         "byScript=byScript-saved:ROOTSTUB:1 plain -")
        self.forget(book)
        self.assertIn("byRule=none", self.reading(book, "userData")[0])
