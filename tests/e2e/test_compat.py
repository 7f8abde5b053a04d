"""The compatibility layer: the book's pages get what Internet Explorer gave
them, in every frame; a web page keeps WebKit's own objects."""

import json
import unittest

from viewer_harness import ViewerTestCase, page

# Runs each check once the page has loaded and tells in the title, for each,
# "name:ok" or "name:got-" and what it got (URI-encoded: the viewer keeps
# captions holding "#" or "undefined" from the window).
CHECK_RUNNER = """
window.onload = async function () {
  var results = [];
  for (var i = 0; i < checks.length; i++) {
    var check = checks[i], got;
    try { got = await check[1](); } catch (e) { got = 'threw ' + e; }
    if (got === undefined) got = '(no value)';
    results.push(check[0] + (JSON.stringify(got) === JSON.stringify(check[2]) ? ':ok'
                             : ':got-' + encodeURIComponent(JSON.stringify(got))));
  }
  document.title = GROUP + ' ' + results.join(' ');
};
"""


def check_page(group, checks, body="", head="", script=""):
    """A page that runs `checks`, a list of (name, body of an async JavaScript
    function, expected value), and reports through its title."""
    entries = ",\n".join(f"  [{json.dumps(name)}, async function () {{ {code} }}, {json.dumps(expected, ensure_ascii=False)}]"
                         for name, code, expected in checks)
    return page("loading", body, f"var GROUP = {json.dumps(group)};\n{script}\nvar checks = [\n{entries}\n];\n{CHECK_RUNNER}",
                head=head)


class CompatTestCase(ViewerTestCase):

    def run_checks(self, group, checks, files=None, env=None, **parts):
        book = self.make_book({"intro.htm": check_page(group, checks, **parts), **(files or {})})
        viewer = self.start_viewer(book, env=env)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith(group + " "),
                                        what=f"the {group} checks")
        self.assertEqual(caption["text"], group + " " + " ".join(f"{name}:ok" for name, _, _ in checks), viewer.report())
        return viewer


class EventsTest(CompatTestCase):

    BODY = """
<div id="outer"><a id="link" href="elsewhere.htm" onclick="window.inlineSaw = window.event.srcElement.id">link</a>
<button id="btn">button</button></div>
<div id="box" style="position: relative; margin: 40px 0 0 100px; width: 200px; height: 100px"><span id="inner">in</span></div>
<script for="btn" event="onclick">window.blockRan = (window.blockRan || 0) + 1; window.blockSaw = event.srcElement.id;</script>
"""

    def test_ie_event_idioms(self):
        self.run_checks("events", [
            ("attached-once-on-window", """
                var seen = [], btn = document.getElementById('btn');
                function handler(e) { seen.push([this === window, window.event === e, e.srcElement.id, e.type].join()); }
                var results = [btn.attachEvent('onclick', handler), btn.attachEvent('onclick', handler),
                               btn.attachEvent('click', handler)];
                btn.click();
                btn.detachEvent('onclick', handler);
                btn.click();
                return [results, seen];""", [[True, True, False], ["true,true,btn,click"]]),
            ("document-and-window", """
                var got = [];
                document.attachEvent('onkeydown', function () { got.push('document ' + window.event.keyCode); });
                window.attachEvent('onkeydown', function () { got.push('window ' + event.keyCode); });
                var model = document.createEventObject();
                model.keyCode = 13;
                return [document.body.fireEvent('onkeydown', model), got];""", [True, ["document 13", "window 13"]]),
            ("fired-click-bubbles-and-follows-no-link", """
                var parentSaw = '';
                document.getElementById('outer').attachEvent('onclick', function () { parentSaw = event.srcElement.id; });
                var result = document.getElementById('link').fireEvent('onclick');
                await new Promise(function (done) { setTimeout(done, 300); });
                return [result, parentSaw, window.inlineSaw, location.pathname.split('/').pop()];""",
             [True, "link", "link", "intro.htm"]),
            ("return-value-and-false-cancel", """
                var link = document.getElementById('link');
                function byValue() { event.returnValue = false; }
                function byReturn() { return false; }
                link.attachEvent('onclick', byValue);
                var first = link.fireEvent('onclick');
                link.detachEvent('onclick', byValue);
                link.attachEvent('onclick', byReturn);
                var second = link.fireEvent('onclick');
                link.detachEvent('onclick', byReturn);
                return [first, second, link.fireEvent('onclick')];""", [False, False, True]),
            ("cancel-bubble", """
                var reached = false, btn = document.getElementById('btn');
                document.getElementById('outer').attachEvent('onmouseover', function () { reached = true; });
                btn.attachEvent('onmouseover', function () { event.cancelBubble = true; });
                btn.fireEvent('onmouseover');
                return reached;""", False),
            ("focus-does-not-bubble", """
                var reached = false;
                document.getElementById('outer').attachEvent('onfocus', function () { reached = true; });
                document.getElementById('btn').fireEvent('onfocus');
                return reached;""", False),
            ("script-for-block", """
                window.blockRan = 0;
                document.getElementById('btn').fireEvent('onclick');
                return [window.blockRan, window.blockSaw];""", [1, "btn"]),
            ("x-and-y", """
                var inner = document.getElementById('inner'), btn = document.getElementById('btn');
                var box = document.getElementById('box').getBoundingClientRect(), got = [];
                inner.attachEvent('onmousedown', function () { got.push(event.x, event.y); });
                btn.attachEvent('onmousedown', function () { got.push(event.x, event.y); });
                inner.dispatchEvent(new MouseEvent('mousedown', {clientX: box.left + 30, clientY: box.top + 20, bubbles: true}));
                btn.dispatchEvent(new MouseEvent('mousedown', {clientX: 5, clientY: 6, bubbles: true}));
                return got;""", [30, 20, 5, 6]),
        ], body=self.BODY)

    def test_key_codes_of_real_keys(self):
        script = ("document.attachEvent('onkeydown', function () { window.down = event.keyCode; });\n"
                  "document.attachEvent('onkeypress', function () {\n"
                  "  document.title = 'keys ' + window.down + ' ' + event.keyCode + ' ' + event.srcElement.tagName;\n"
                  "});\n"
                  "window.attachEvent('onload', function () { document.title = 'ready'; });")
        book = self.make_book({"intro.htm": page("loading", "<p>keys</p>", script)})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        viewer.key("a")
        viewer.wait_for("caption", text="keys 65 97 BODY")

class DomAndStyleTest(CompatTestCase):

    HEAD = "<style>#sized { width: 77px; color: #ff0000; float: left; }</style>"
    BODY = """
<div id="sized">sized</div>
<p id="p1">one</p><p id="p2" name="second">two</p>
<div id="wrapper"><b id="kid1">a</b><i id="kid2">b</i></div>
<div id="deep"><b id="deepKid">c</b></div>
<div id="swapA">A</div><div id="swapB">B</div>
<form><input name="answer1" value="3"></form>
<div id="faded" style="color: blue; filter: alpha(opacity=40)">faded</div>
<div id="fader">fader</div>
"""

    def test_dom_and_style_idioms(self):
        self.run_checks("dom", [
            ("current-style", """
                var style = document.getElementById('sized').currentStyle;
                return [style.width, style.color, style.styleFloat, style.getAttribute('display')];""",
             ["77px", "#ff0000", "left", "block"]),
            ("create-style-sheet", """
                var sheet = document.createStyleSheet();
                sheet.addRule('#p1', 'width: 33px');
                var width = document.getElementById('p1').offsetWidth;
                sheet.removeRule(0);
                sheet.cssText = '#p2 { width: 44px; }';
                return [width, document.getElementById('p1').offsetWidth > 33, document.getElementById('p2').offsetWidth,
                        sheet.cssText, sheet.rules.length, sheet === document.styleSheets[document.styleSheets.length - 1]];""",
             [33, True, 44, "#p2 { width: 44px; }", 1, True]),
            ("filter-alpha", """
                var fader = document.getElementById('fader'), style = fader.style;
                function opacity() { return getComputedStyle(fader).opacity; }
                style.filter = 'alpha(opacity=50)';
                var got = [style.filter, opacity()];
                fader.filters.alpha.opacity = 20;
                got.push(opacity(), fader.filters.alpha.opacity, style.filter);
                style.filter = 'blur(2px)';
                got.push(style.filter, opacity());
                return got;""", ["alpha(opacity=50)", "0.5", "0.2", 20, "alpha(opacity=20)", "blur(2px)", "1"]),
            ("filter-in-markup", "return getComputedStyle(document.getElementById('faded')).opacity;", "0.4"),
            ("all", """
                var all = document.all;
                return [!!all, all.length === document.getElementsByTagName('*').length, all('p1').id, all.p2.id,
                        all.second.id, all.tags('P').length, all.tags('p')[1].id, document.getElementById('wrapper').all.length,
                        all.item('kid1').tagName, document.all === all];""",
             [True, True, "p1", "p2", "p2", 2, "p2", 2, "B", True]),
            ("parent-window", "return document.parentWindow === window;", True),
            ("remove-replace-swap", """
                var wrapper = document.getElementById('wrapper'), deep = document.getElementById('deep');
                var removed = wrapper.removeNode();
                deep.removeNode(true);
                var a = document.getElementById('swapA'), b = document.getElementById('swapB');
                a.swapNode(b);
                var order = [].filter.call(document.body.children, function (e) { return /^swap/.test(e.id); })
                              .map(function (e) { return e.id; });
                var fresh = document.createElement('span');
                fresh.id = 'fresh';
                b.replaceNode(fresh);
                return [removed === wrapper, document.getElementById('kid1').parentNode === document.body,
                        !!document.getElementById('deepKid'), order, !!document.getElementById('swapB'),
                        !!document.getElementById('fresh')];""", [True, True, False, ["swapB", "swapA"], False, True]),
            ("get-element-by-name", """
                return [document.getElementById('answer1').value, document.getElementById('p2').id,
                        document.getElementById('second').id, document.getElementById('nothing')];""",
             ["3", "p2", "p2", None]),
            ("get-year", "return [new Date(2008, 0, 1).getYear(), new Date(1998, 0, 1).getYear()];", [2008, 98]),
            ("languages", "return [navigator.userLanguage, navigator.browserLanguage, navigator.systemLanguage];",
             ["ko", "ko", "ko"]),
            ("not-enumerated", """
                var names = [];
                for (var name in document.body) names.push(name);
                for (var name in navigator) names.push(name);
                return ['attachEvent', 'fireEvent', 'all', 'currentStyle', 'filters', 'removeNode', 'setCapture',
                        'selectNodes', 'userLanguage'].filter(function (n) { return names.indexOf(n) >= 0; });""", []),
        ], head=self.HEAD, body=self.BODY, env={"LANG": "ko_KR.UTF-8"})

    def test_capture_takes_the_mouse(self):
        halves = "<style>html, body { margin: 0; height: 100%; } div { float: left; width: 50%; height: 100%; }</style>"
        script = """
var log = [];
function note(text) { log.push(text); document.title = 'capture ' + log.join(' '); }
window.onload = function () {
  var catcher = document.getElementById('catcher'), other = document.getElementById('other');
  catcher.onmousedown = function () { note('catcher'); };
  catcher.onmouseup = function () { catcher.releaseCapture(); };
  catcher.onlosecapture = function () { note('lost'); };
  other.onmousedown = function () { note('other'); };
  catcher.setCapture();
  document.title = 'ready';
};
"""
        book = self.make_book({"intro.htm": page("loading", "<div id='catcher'></div><div id='other'></div>", script,
                                                 head=halves)})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        _, _, width, height = self.display.window_geometry(viewer.main_window())
        viewer.click(width * 3 // 4, height // 2)
        viewer.wait_for("caption", text="capture catcher lost")
        viewer.click(width * 3 // 4, height // 2)
        viewer.wait_for("caption", text="capture catcher lost other")


if __name__ == "__main__":
    unittest.main()
