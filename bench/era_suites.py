#!/usr/bin/env python3
"""The era's libraries' own test suites, in the viewer and in a bare window.

Each SUITE argument is a checkout of jQuery, Prototype, script.aculo.us or
MooTools at a release tag, built with the library's own tools (README tells
how); its folder's name tells which library it is ("jquery-1.2.6",
"prototype-1.7", "scriptaculous-1.9.0", "mootools-1.2.4"). The suite is
copied into a book of its own whose start page, written here, shows the
suite's test pages one after the other in a frame that fills the window,
waits for each to finish, and reports each page's results through its title;
the viewer traces the titles it takes, bare_webkit --as-viewer (the engine
with the viewer's settings and file types, without the compatibility layer)
prints them. The library's files are served unmodified.

For each suite it prints the tests passed in the viewer and in the bare
window and the tests the viewer loses (failing there and passing in the
bare window), with their names, and those it gains. Not run by CI: the
suites are fetched code that the repository does not hold.

usage: era_suites.py [--build build/debug] [--timeout SECONDS] [--test-timeout SECONDS] [--only NAME]
                     [--filter QUERY] [--layer-only] SUITE...
"""

import argparse
import glob
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.parse

from bench_support import Display, bare_path, viewer_path

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESULT = "suite-result "
DONE = "suite-done"

# Each library's test pages (relative to its checkout) and how its runner
# shows results.
LIBRARIES = {
    "jquery": {"pages": ["test/index.html"], "runner": "qunit"},
    "prototype": {"pages": ["test/unit/tmp/*_test.html"], "runner": "unittest"},
    "scriptaculous": {"pages": ["test/unit/*_test.html"], "runner": "unittest"},
    "mootools": {"pages": ["Specs/index.html"], "runner": "jsspec"},
}

# The start page: the test pages in turn, each given PAGE_SECONDS to finish.
# A QUnit page is done once its banner shows the outcome, a unittest.js page
# once its summary counts the tests; each test is a list item (QUnit) or a
# row of the log (unittest.js) whose class tells its outcome.
START_PAGE = """<!DOCTYPE html>
<html><head><title>suites</title>
<style>html, body, iframe { margin: 0; border: 0; width: 100%; height: 100%; }</style>
</head><body><iframe id="suite"></iframe>
<script>
var pages = PAGES, runner = 'RUNNER', limit = PAGE_SECONDS * 1000, testLimit = TEST_SECONDS * 1000;
var frame = document.getElementById('suite');
var titles = [];
function say(text) { titles.push(text); }
setInterval(function () { if (titles.length) document.title = titles.shift(); }, 150);
function text(node) { return (node.textContent || '').replace(/\\s+/g, ' ').trim(); }
function results(doc) {
  var tests = [];
  if (runner === 'qunit') {
    var list = doc.getElementById('qunit-tests') || doc.getElementById('tests');
    var items = list ? list.children : [];
    for (var i = 0; i < items.length; i++) {
      var name = items[i].querySelector('strong, b');
      var failures = items[i].querySelectorAll('li.fail');
      tests.push({ name: text(name || items[i]).replace(/\\s*\\(\\d+, \\d+, \\d+\\)$/, ''),
                   passed: / ?pass ?/.test(' ' + items[i].className + ' '),
                   ended: / (pass|fail) /.test(' ' + items[i].className + ' '),
                   message: Array.prototype.map.call(failures, text).join(' / ') });
    }
  } else if (runner === 'jsspec') {
    var examples = doc.querySelectorAll('#log li[id^="example_"]');
    for (var k = 0; k < examples.length; k++) {
      var group = examples[k].parentNode.parentNode.querySelector('h3');
      var title = examples[k].querySelector('h4'), failure = examples[k].querySelector('div');
      tests.push({ name: text(group || examples[k]).replace(/ \\[rerun\\]$/, '') + ': ' + text(title || examples[k]),
                   passed: examples[k].className === 'success',
                   ended: /^(success|exception)$/.test(examples[k].className),
                   message: failure ? text(failure) : '' });
    }
  } else {
    var rows = doc.querySelectorAll('tbody tr');
    for (var j = 0; j < rows.length; j++) {
      var outcome = /\\b(passed|failed|error)\\b/.exec(rows[j].className);
      if (!outcome) continue;
      var cell = rows[j].querySelector('.nameCell') || rows[j].cells[0];
      tests.push({ name: text(cell), passed: outcome[1] === 'passed', message: text(rows[j].cells[2] || cell) });
    }
  }
  return tests;
}
function finished(doc) {
  if (runner === 'qunit') {
    var banner = doc.getElementById('qunit-banner') || doc.getElementById('banner');
    return !!banner && /(^| )(qunit-)?(pass|fail)( |$)/.test(banner.className);
  }
  if (runner === 'jsspec') {
    var progress = doc.getElementById('progress');
    return !!progress && text(progress) === '100';
  }
  var summaries = doc.querySelectorAll('.logsummary, #logsummary');
  if (!summaries.length) return false;
  for (var i = 0; i < summaries.length; i++) {
    if (!/\\d+ tests, \\d+ assertions/.test(text(summaries[i]))) return false;
  }
  return true;
}
function run(index) {
  if (index === pages.length) {
    say('DONE');
    setInterval(function () { if (!titles.length) location.href = '#app:exit@'; }, 150);
    return;
  }
  var started = Date.now(), progress = '', moved = started, nudged = [];
  frame.src = pages[index];
  var watch = setInterval(function () {
    var doc = null;
    try { doc = frame.contentDocument; } catch (e) {}
    var ready = doc && doc.readyState === 'complete' && finished(doc);
    var now = Date.now();
    if (!ready && doc && runner === 'qunit') {
      // A QUnit test that waits for what never comes (a server, a frame
      // that never gets ready) is let go by the runner's own start(): it
      // fails, and the tests after it run.
      // QUnit lists every test before it runs them; the first without an
      // outcome is the one running.
      var tests = results(doc), open = tests.filter(function (t) { return !t.ended; });
      var state = (tests.length - open.length) + ' ' + tests.filter(function (t) { return t.passed; }).length;
      if (state !== progress) {
        progress = state;
        moved = now;
      } else if (now - moved > testLimit) {
        moved = now;
        var waiting = open.length ? open[0].name : '';
        try {
          nudged.push(waiting);
          frame.contentWindow.start();
        } catch (e) {}
      }
    }
    if (!ready && now - started < limit) return;
    clearInterval(watch);
    var tests = doc ? results(doc) : [];
    var report = { page: pages[index], finished: !!ready, total: tests.length, timedOut: nudged,
                   last: tests.filter(function (t) { return t.ended === false; }).concat(tests.slice(-1)).map(function (t) {
                     return t.name;
                   })[0] || '',
                   passed: tests.filter(function (t) { return t.passed; }).length,
                   failed: tests.filter(function (t) { return !t.passed; }).map(function (t) { return t.name; }),
                   messages: tests.filter(function (t) { return !t.passed; }).map(function (t) {
                     return t.message.slice(0, 300);
                   }) };
    // The viewer keeps no title that holds a link's marks or the word
    // undefined, and titles are cut short: the report goes in pieces.
    var encoded = encodeURIComponent(JSON.stringify(report)).replace(/u/g, '%75');
    var pieces = Math.ceil(encoded.length / 400);
    for (var piece = 0; piece < pieces; piece++) {
      say('RESULT' + (piece + 1) + '/' + pieces + ' ' + encoded.slice(piece * 400, (piece + 1) * 400));
    }
    run(index + 1);
  }, 250);
}
run(0);
</script></body></html>
"""


# Tests that cannot end in a book, left out through the suite's own filter:
# jQuery's ajax tests ask a PHP server (or a remote site) and wait for an
# answer that never comes (1.6.4 and 1.7.2 run them wherever the page is
# not a file: URL, and each would wait for the runner to let it go).
FILTERS = {
    "jquery-1.2.6": "!ajax module",
    "jquery-1.3.2": "!ajax module",
    "jquery-1.4.4": "!ajax:",
    "jquery-1.6.4": "filter=!ajax:",
    "jquery-1.7.2": "filter=!ajax:",
}


def library_of(suite):
    name = os.path.basename(os.path.normpath(suite))
    for library, how in LIBRARIES.items():
        if name.startswith(library):
            return name, how
    raise SystemExit(f"era_suites: {suite}: the folder's name tells no library ({', '.join(LIBRARIES)})")


def make_book(suite, how, book, page_seconds, test_seconds, only, query):
    """The suite's checkout as a book whose start page runs its test pages."""
    shutil.copytree(suite, book, symlinks=False, ignore=shutil.ignore_patterns(".git"))
    pages = []
    for pattern in how["pages"]:
        found = sorted(os.path.relpath(p, book) for p in glob.glob(os.path.join(book, pattern)))
        if not found:
            raise SystemExit(f"era_suites: {suite} has no {pattern}: build its tests first (README)")
        pages += [p for p in found if only is None or only in os.path.basename(p)]
    if query is None:
        query = FILTERS.get(os.path.basename(os.path.normpath(suite)))
    if query:
        pages = [p + "?" + query for p in pages]
    page = (START_PAGE.replace("PAGES", json.dumps(pages)).replace("RUNNER", how["runner"])
            .replace("PAGE_SECONDS", str(page_seconds)).replace("TEST_SECONDS", str(test_seconds)).replace("DONE", DONE).replace("RESULT", RESULT))
    with open(os.path.join(book, "intro.htm"), "w", encoding="utf-8") as f:
        f.write(page)
    return len(pages)


def reports_in(titles):
    """The pages' reports among the titles, and whether the run got to its end."""
    reports, pieces = [], []
    for title in titles:
        if not title.startswith(RESULT):
            continue
        counted, piece = title[len(RESULT):].split(" ", 1)
        number, count = (int(n) for n in counted.split("/"))
        pieces = (pieces if number > 1 else []) + [piece]
        if number == count:
            reports.append(json.loads(urllib.parse.unquote("".join(pieces))))
    return reports, DONE in titles


def run_program(argv, env, workdir, trace, timeout):
    """Runs one program on the book to its exit; the titles its page took."""
    out = open(os.path.join(workdir, "stdout"), "wb")
    proc = subprocess.Popen(argv, env=env, cwd=workdir, stdin=subprocess.DEVNULL, stdout=out,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        proc.wait(timeout)
    except subprocess.TimeoutExpired:
        pass
    finally:
        if proc.poll() is None:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()
        out.close()
    if trace:
        titles = []
        with open(trace, encoding="utf-8") as f:
            for line in f:
                if line.strip():
                    event = json.loads(line)
                    if event.get("event") == "caption":
                        titles.append(event["text"])
        return titles
    with open(os.path.join(workdir, "stdout"), encoding="utf-8", errors="replace") as f:
        return [line[len("title: "):].rstrip("\n") for line in f if line.startswith("title: ")]


def layer_script(viewer, folder):
    """The compatibility layer as the viewer installs it, written by page_scripts."""
    tool = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(viewer))), "bench", "page_scripts")
    resources = os.path.join(os.path.dirname(viewer), "resources")
    subprocess.run([tool, os.path.join(resources, "compat", "quire-compat.js"),
                    "quire-book://" + os.path.join(resources, "ruffle") + "/", folder], check=True)
    return os.path.join(folder, "layer.js")


def tally(reports):
    passed = sum(r["passed"] for r in reports)
    total = sum(r["total"] for r in reports)
    failed = {f"{r['page']}: {name}" for r in reports for name in r["failed"]}
    messages = {f"{r['page']}: {name}": message for r in reports
                for name, message in zip(r["failed"], r.get("messages", []))}
    unfinished = [f"{r['page']} (waiting at: {r.get('last', '')})" for r in reports if not r["finished"]]
    let_go = [f"{r['page']}: {name}" for r in reports for name in r.get("timedOut", [])]
    return passed, total, failed, unfinished, messages, let_go


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("suites", nargs="+", metavar="SUITE")
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "debug"))
    parser.add_argument("--timeout", type=float, default=120, help="seconds a test page may take")
    parser.add_argument("--test-timeout", type=float, default=20,
                        help="seconds a QUnit test may go without an end before the runner lets it go")
    parser.add_argument("--only", metavar="NAME", help="the test pages whose file name holds NAME alone")
    parser.add_argument("--filter", metavar="QUERY",
                        help="the query given to each test page (its runner's own filter) in place of the usual one")
    parser.add_argument("--layer-only", action="store_true",
                        help="the bare window with the compatibility layer added, in place of the viewer")
    args = parser.parse_args()
    viewer = viewer_path(args.build)
    bare = bare_path(args.build)
    display = Display()
    rows = []
    try:
        for suite in args.suites:
            name, how = library_of(suite)
            with tempfile.TemporaryDirectory(prefix="era-suite-") as work:
                book = os.path.join(work, "book")
                count = make_book(suite, how, book, args.timeout, args.test_timeout, args.only, args.filter)
                limit = count * (args.timeout + 10) + 30
                env = dict(os.environ, DISPLAY=display.name, HOME=work, LANG="C.UTF-8", NO_AT_BRIDGE="1")
                env.pop("WAYLAND_DISPLAY", None)
                runs = {}
                for program in ("viewer", "bare"):
                    workdir = os.path.join(work, program)
                    os.mkdir(workdir)
                    if program == "viewer" and not args.layer_only:
                        trace = os.path.join(workdir, "trace.jsonl")
                        argv = [viewer, "--trace", trace, book]
                    else:
                        trace = None
                        argv = [bare, "--as-viewer"]
                        if program == "viewer":
                            argv += ["--script", layer_script(viewer, workdir)]
                        argv.append(os.path.join(book, "intro.htm"))
                    reports, ended = reports_in(run_program(argv, env, workdir, trace, limit))
                    if not ended:
                        print(f"{name}: the {program} run did not get to its end ({len(reports)} of {count} pages)",
                              file=sys.stderr)
                    runs[program] = tally(reports)
            viewer_run, bare_run = runs["viewer"], runs["bare"]
            lost = sorted(viewer_run[2] - bare_run[2])
            gained = sorted(bare_run[2] - viewer_run[2])
            rows.append((name, viewer_run, bare_run, lost))
            for test in lost:
                print(f"{name}: lost: {test}: {viewer_run[4].get(test, '')}")
            for test in gained:
                print(f"{name}: gained: {test}")
            for program, run in runs.items():
                for page in run[3]:
                    print(f"{name}: {program}: {page} did not finish in {args.timeout:g} s")
                for test in run[5]:
                    print(f"{name}: {program}: let go after {args.test_timeout:g} s without an end: {test}")
    finally:
        display.close()
    print()
    print("| Suite | Viewer | Bare | Lost |")
    print("|---|---|---|---|")
    for name, viewer_run, bare_run, lost in rows:
        print(f"| {name} | {viewer_run[0]}/{viewer_run[1]} | {bare_run[0]}/{bare_run[1]} | {len(lost)} |")


if __name__ == "__main__":
    main()
