"""The compatibility layer: the book's pages get what Internet Explorer gave
them, in every frame; a web page keeps WebKit's own objects."""

import json
import os
import shutil
import time
import unittest
from urllib.parse import unquote

from test_popups import swf
from viewer_harness import TIMEOUT, ViewerTestCase, file_url, page, png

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

    def test_real_keys_and_mouse_capture(self):
        # One page for the reader's own input: a key's codes as IE gave them,
        # then the mouse captured by the left half (set once the key is seen,
        # so the window's activation cannot end the capture first).
        halves = "<style>html, body { margin: 0; height: 100%; } div { float: left; width: 50%; height: 100%; }</style>"
        script = """
var log = [];
function note(text) { log.push(text); document.title = 'input ' + log.join(' '); }
document.attachEvent('onkeydown', function () { window.down = event.keyCode; });
document.attachEvent('onkeypress', function () {
  note('keys:' + window.down + ',' + event.keyCode + ',' + event.srcElement.tagName);
  document.getElementById('catcher').setCapture();
});
window.attachEvent('onload', function () {
  var catcher = document.getElementById('catcher'), other = document.getElementById('other');
  catcher.onmousedown = function () { note('catcher'); };
  catcher.onmouseup = function () { catcher.releaseCapture(); };
  catcher.onlosecapture = function () { note('lost'); };
  other.onmousedown = function () { note('other'); };
  document.title = 'ready';
});
"""
        book = self.make_book({"intro.htm": page("loading", "<div id='catcher'></div><div id='other'></div>", script,
                                                 head=halves)})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        viewer.key("a")
        viewer.wait_for("caption", text="input keys:65,97,BODY")
        _, _, width, height = viewer.page_geometry()
        viewer.click(width * 3 // 4, height // 2)
        viewer.wait_for("caption", text="input keys:65,97,BODY catcher lost")
        viewer.click(width * 3 // 4, height // 2)
        viewer.wait_for("caption", text="input keys:65,97,BODY catcher lost other")


class DomAndStyleTest(CompatTestCase):

    # The body's width is fixed: the page may load before the window has its
    # size, and the checks must not depend on it.
    HEAD = "<style>body { width: 400px; } #sized { width: 77px; color: #ff0000; float: left; }</style>"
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
                return [width, document.getElementById('p1').offsetWidth, document.getElementById('p2').offsetWidth,
                        sheet.cssText, sheet.rules.length, sheet === document.styleSheets[document.styleSheets.length - 1]];""",
             [33, 400, 44, "#p2 { width: 44px; }", 1, True]),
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
            ("filter-in-a-rule", """
                var sheet = document.createStyleSheet();
                sheet.addRule('#p2', 'color: green');
                sheet.rules[0].style.filter = 'alpha(opacity=30)';
                return [sheet.rules[0].style.filter, getComputedStyle(document.getElementById('p2')).opacity];""",
             ["alpha(opacity=30)", "0.3"]),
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


QUIZ_XML = ('<?xml version="1.0" encoding="euc-kr"?>\n<quiz>\n  <item no="1">서울</item>\n  <item no="2">부산</item>\n'
            '</quiz>\n').encode("cp949")


class ActiveXTest(CompatTestCase):

    FILES = {"data/quiz.xml": QUIZ_XML, "data/notes.txt": "notes"}

    XMLHTTP_CHECKS = [
        ("synchronous", """
            var request = new ActiveXObject('Microsoft.XMLHTTP');
            request.open('GET', 'data/notes.txt', false);
            request.send(null);
            return [request.readyState, request.status, request.responseText];""", [4, 200, "notes"]),
        ("asynchronous", """
            var request = new ActiveXObject('MSXML2.XMLHTTP.3.0');
            request.open('GET', 'data/notes.txt');
            return await new Promise(function (done) {
              request.onreadystatechange = function () { if (request.readyState == 4) done(request.responseText); };
              request.send();
            });""", "notes"),
        ("response-xml", """
            var request = new ActiveXObject('Msxml2.XMLHTTP');
            request.open('GET', 'data/quiz.xml', false);
            request.send();
            var xml = request.responseXML;
            return [xml.documentElement.childNodes.length, xml.selectSingleNode('quiz/item[1]').text,
                    xml.selectNodes('//item').length, xml === request.responseXML];""", [2, "부산", 2, True]),
        ("web-refused", """
            var request = new ActiveXObject('Microsoft.XMLHTTP');
            try { request.open('GET', 'http://127.0.0.1:9/page.htm', false); return 'opened'; }
            catch (e) { return [e.number, e.message]; }""", [-2147024891, "Access is denied."]),
        ("other-controls", """
            return ['WScript.Shell', 'Scripting.FileSystemObject', 'MSXML2.ServerXMLHTTP', 'Shell.Application']
              .map(function (progId) { try { new ActiveXObject(progId); return 'created'; } catch (e) { return e.number; } });""",
         [-2146827859] * 4),
    ]

    XMLDOM_CHECKS = [
        ("load", """
            var xml = new ActiveXObject('Microsoft.XMLDOM');
            xml.async = false;
            var loaded = xml.load('data/quiz.xml');
            return [loaded, xml.readyState, xml.parseError.errorCode, xml.documentElement.nodeName,
                    xml.documentElement.childNodes.length, xml.selectSingleNode('quiz/item[0]').getAttribute('no'),
                    xml.documentElement.firstChild.text, xml.selectNodes('quiz/item[end()]')[0].text];""",
         [True, 4, 0, "quiz", 2, "1", "서울", "부산"]),
        ("load-asynchronously", """
            var xml = new ActiveXObject('Microsoft.XMLDOM');
            return await new Promise(function (done) {
              xml.onreadystatechange = function () {
                if (xml.readyState == 4) done([xml.parseError.errorCode, xml.documentElement.nodeName]);
              };
              if (xml.load('data/quiz.xml') !== true) done('load refused');
            });""", [0, "quiz"]),
        ("missing-file", """
            var xml = new ActiveXObject('Microsoft.XMLDOM');
            xml.async = false;
            return [xml.load('data/missing.xml'), xml.parseError.errorCode, xml.documentElement];""",
         [False, -2146697210, None]),
        ("xpath-with-namespaces", """
            var xml = new ActiveXObject('MSXML2.DOMDocument.6.0');
            xml.loadXML('<r xmlns:q="urn:q"><q:a>1</q:a><q:a>2</q:a></r>');
            xml.setProperty('SelectionNamespaces', "xmlns:q='urn:q'");
            return [xml.selectSingleNode('r/q:a[1]').text, xml.selectNodes('//q:a').length,
                    xml.getProperty('SelectionLanguage')];""", ["1", 2, "XPath"]),
        ("parse-error", """
            var xml = new ActiveXObject('Msxml2.DOMDocument.3.0');
            var loaded = xml.loadXML('<a>\\n<b></a>');
            return [loaded, xml.parseError.errorCode != 0, xml.parseError.line, xml.documentElement];""",
         [False, True, 2, None]),
        ("xml-and-text", """
            var xml = new ActiveXObject('Microsoft.XMLDOM');
            xml.loadXML('<a x="1">\\n  <b> hi </b>\\n</a>');
            var b = xml.documentElement.firstChild, before = b.text;
            b.text = 'bye';
            return [before, xml.xml, b.text, xml.documentElement.getAttributeNode('x').xml, xml.text,
                    document.body.xml, typeof document.createElement('div').text];""",
         ["hi", '<a x="1"><b>bye</b></a>', "bye", 'x="1"', "bye", None, "undefined"]),
        ("members-on-xml-nodes-alone", """
            var xml = new ActiveXObject('Microsoft.XMLDOM');
            xml.loadXML('<a x="1"><b/></a>');
            var made = xml.createElement('c'), item = xml.createNode(1, 'd', '');
            made.appendChild(xml.createTextNode('new'));
            xml.documentElement.appendChild(made);
            var copy = made.cloneNode(true), attribute = xml.documentElement.attributes[0];
            var div = document.createElement('div');
            return [made.xml, copy.text, copy.firstChild.text, item.xml, attribute.text,
                    xml.documentElement.selectSingleNode('c').text, xml.selectSingleNode('//@x').xml,
                    'xml' in div, 'text' in div, 'selectNodes' in div, 'selectSingleNode' in document,
                    'transformNode' in document.createTextNode('t'), typeof div.selectNodes];""",
         ["<c>new</c>", "new", "new", "<d/>", "1", "new", 'x="1"', False, False, False, False, False, "undefined"]),
        ("xmlhttprequest-response", """
            var request = new XMLHttpRequest();
            request.open('GET', 'data/quiz.xml', false);
            request.send();
            var xml = request.responseXML, text = new XMLHttpRequest();
            text.open('GET', 'data/notes.txt', false);
            text.send();
            return [xml.documentElement.childNodes.length, xml.selectSingleNode('quiz/item[1]').text,
                    xml.documentElement.firstChild.xml, text.responseXML];""",
         [2, "부산", '<item no="1">서울</item>', None]),
    ]

    ISLANDS = ("<xml id='Quiz'><Quiz><Item No='1'>Seoul</Item><Item No='2'>Busan</Item></Quiz></xml>\n"
               "<xml id='external' src='data/quiz.xml'></xml>\n<p>after the islands</p>")
    ISLAND_CHECKS = [
        ("inline", """
            var island = document.getElementById('Quiz');
            return [island.XMLDocument.documentElement.nodeName, island.XMLDocument.selectNodes('Quiz/Item').length,
                    island.documentElement.firstChild.getAttribute('No'), island.selectSingleNode('//Item[1]').text,
                    island.offsetHeight];""", ["Quiz", 2, "1", "Busan", 0]),
        ("from-a-file", """
            var data = external.XMLDocument;
            return [data.documentElement.childNodes.length, data.documentElement.lastChild.text];""", [2, "부산"]),
        ("islands-alone", """
            var made = document.createElement('xml'), other = document.createElement('foo');
            made.innerHTML = '<r><i>made</i></r>';
            document.body.appendChild(made);
            await new Promise(function (done) { setTimeout(done, 0); });
            return [made.XMLDocument.documentElement.nodeName, made.selectSingleNode('r/i').text,
                    'XMLDocument' in other, 'selectNodes' in other, 'transformNode' in other,
                    'XMLDocument' in document.getElementById('Quiz')];""", ["r", "made", False, False, False, True]),
    ]

    def test_xmlhttp_xml_documents_and_islands(self):
        self.run_checks("activex", self.XMLHTTP_CHECKS + self.XMLDOM_CHECKS + self.ISLAND_CHECKS, files=self.FILES,
                        body=self.ISLANDS)


class FirstReachTest(CompatTestCase):
    """Each of IE's members, and each trace in the markup, that brings a part
    of the layer in works as the first thing a page does: every case runs
    in a page of its own, in a frame of the book, and reports to the top."""

    # (name, body, head, script returning the case's value, expected value)
    CASES = [
        ("script-block", '<button id="b">b</button><script for="b" event="onclick">window.ran = 1;</script>', "",
         "document.getElementById('b').click(); return window.ran;", 1),
        ("filter-attribute", '<div id="d" style="filter: alpha(opacity=50)">d</div>', "",
         "return getComputedStyle(document.getElementById('d')).opacity;", "0.5"),
        ("attachEvent-by-bare-name", "", "", "return attachEvent('onresize', function () {});", True),
        ("window-event-button", '<button id="b">b</button>', "", """
            var got, b = document.getElementById('b');
            b.onmousedown = function () { got = window.event.button; };
            b.dispatchEvent(new MouseEvent('mousedown', {button: 0, buttons: 1, bubbles: true}));
            return got;""", 1),
        ("event-x", '<div id="r" style="position: relative; margin-left: 100px"><button id="b">b</button></div>', "", """
            var got, b = document.getElementById('b');
            b.onclick = function (e) { got = e.x; };
            b.dispatchEvent(new MouseEvent('click', {clientX: 130, clientY: 5}));
            return got === 130 - document.getElementById('r').getBoundingClientRect().left;""", True),
        ("fireEvent", "", "", "return document.body.fireEvent('onclick');", True),
        ("createEventObject", "", "", "return typeof document.createEventObject();", "object"),
        ("document-all", "<p>p</p>", "", "return [typeof document.all, !!document.all, document.all.tags('p').length];",
         ["function", True, 1]),
        ("parentWindow", "", "", "return document.parentWindow === window;", True),
        ("removeNode", "<p id='p'>p</p>", "",
         "var p = document.getElementById('p'); p.removeNode(true); return p.parentNode;", None),
        ("setCapture", "<p id='p'>p</p>", "",
         "var p = document.getElementById('p'); p.setCapture(); p.releaseCapture(); return typeof p.onlosecapture;",
         "object"),
        ("style-filter", '<div id="d">d</div>', "", """
            var d = document.getElementById('d');
            d.style.filter = 'alpha(opacity=25)';
            return [d.style.filter, getComputedStyle(d).opacity];""", ["alpha(opacity=25)", "0.25"]),
        ("pixelLeft", '<div id="d">d</div>', "",
         "var d = document.getElementById('d'); d.style.left = '12px'; return d.style.pixelLeft;", 12),
        ("currentStyle", '<div id="d" style="color: red">d</div>', "",
         "return document.getElementById('d').currentStyle.color;", "#ff0000"),
        ("filters", '<div id="d" style="opacity: 0.5">d</div>', "",
         "return document.getElementById('d').filters.alpha.opacity;", 50),
        ("sheet-cssText", "", "<style>p { color: red; }</style>",
         "return /color: red/.test(document.styleSheets[0].cssText);", True),
        ("createStyleSheet", "", "", "return typeof document.createStyleSheet().addRule;", "function"),
        ("frames", "", "", "return [typeof document.frames, document.frames.length];", ["function", 0]),
        ("clipboardData", "", "", "return typeof window.clipboardData.getData;", "function"),
        ("external", "", "", "return typeof external.AddFavorite;", "function"),
        ("responseXML", "", "", """
            var request = new XMLHttpRequest();
            request.open('GET', 'data:text/xml,<a><b/><b/></a>', false);
            request.send();
            return request.responseXML.selectNodes('//b').length;""", 2),
        ("island", "<xml id='q'><r><i>1</i></r></xml>", "",
         "return document.getElementById('q').XMLDocument.documentElement.nodeName;", "r"),
        ("addBehavior", '<div id="d">d</div>', "", """
            var d = document.getElementById('d');
            d.addBehavior('#default#userData');
            return typeof d.save;""", "function"),
        ("selection", "", "", "return typeof document.selection.createRange;", "function"),
        ("createTextRange", "", "", "return typeof document.body.createTextRange().text;", "string"),
        ("no-member-where-ie-had-none", "", "",
         "return [typeof document.createTextNode('t').attachEvent, typeof document.createElement('p').createTextRange];",
         ["undefined", "undefined"]),
    ]

    TOP = """
var results = [];
// A frame reports from its onload; it is taken away once that is over.
function report(value) { results.push(value); setTimeout(next, 0); }
function next() {
  var old = document.getElementsByTagName('iframe')[0];
  if (old) old.parentNode.removeChild(old);
  if (results.length === CASES) { document.title = 'reach ' + results.join(' '); return; }
  var frame = document.createElement('iframe');
  frame.src = 'case' + results.length + '.htm';
  document.body.appendChild(frame);
}
window.onload = next;
"""

    def case_page(self, name, body, head, script, expected):
        runner = (f"window.onload = function () {{ var got; try {{ got = (function () {{ {script} }})(); }}"
                  f" catch (e) {{ got = 'threw ' + e; }}"
                  f" parent.report({json.dumps(name)} + (JSON.stringify(got) === {json.dumps(json.dumps(expected, separators=(',', ':')))}"
                  " ? ':ok' : ':got-' + encodeURIComponent(JSON.stringify(got)))); };")
        return page(name, body, runner, head=head)

    def test_each_member_and_trace_brings_its_part_in_first(self):
        files = {f"case{index}.htm": self.case_page(*case) for index, case in enumerate(self.CASES)}
        files["intro.htm"] = page("loading", "", f"var CASES = {len(self.CASES)};\n{self.TOP}")
        viewer = self.start_viewer(self.make_book(files))
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("reach "),
                                        what="the cases", timeout=4 * TIMEOUT)
        self.assertEqual(caption["text"], "reach " + " ".join(f"{case[0]}:ok" for case in self.CASES), viewer.report())


class IdentityTest(CompatTestCase):

    SNIFFER = """
var isIE = navigator.appName == 'Microsoft Internet Explorer';
var version = parseFloat(navigator.appVersion.split('MSIE')[1]);
var way = document.all ? 'all' : document.getElementById ? 'dom' : 'layers';
var flashVersion = (function () {
  var plugin = navigator.plugins['Shockwave Flash'];
  if (plugin && typeof plugin == 'object') return plugin.description;
  return null;
})();
var flashType = !!(navigator.mimeTypes['application/x-shockwave-flash'] &&
                   navigator.mimeTypes['application/x-shockwave-flash'].enabledPlugin);
var flashControl = (function () {
  try { return new ActiveXObject('ShockwaveFlash.ShockwaveFlash').GetVariable('$version'); }
  catch (e) { return 'none'; }
})();
"""

    def test_pages_branching_on_ie_take_the_ie_way(self):
        # The detection runs while the head is parsed, and the page holds no
        # movie, so the player itself has not been loaded.
        self.run_checks("identity", [
            ("ie", """
                return [isIE, version, /MSIE 8\\.0/.test(navigator.userAgent), navigator.platform, typeof ActiveXObject,
                        typeof window.attachEvent, way];""", [True, 8, True, "Win32", "function", "function", "all"]),
            ("standards-too", """
                return [typeof window.addEventListener, typeof document.querySelector, typeof XMLHttpRequest,
                        navigator.language];""", ["function", "function", "function", "en-US"]),
            ("languages", "return [navigator.userLanguage, navigator.systemLanguage];", ["en-us", "en-us"]),
            ("flash-found", "return [flashVersion, flashType, flashControl];",
             ["Shockwave Flash 32.0 r0", True, "WIN 32,0,0,0"]),
            ("no-player-yet", "return document.querySelectorAll('script[src$=\"ruffle.js\"]').length;", 0),
            ("in-a-frame", """
                var frame = document.createElement('iframe');
                await new Promise(function (done) { frame.onload = done; frame.src = 'frame.htm'; document.body.appendChild(frame); });
                var inner = frame.contentWindow;
                return [inner.location.protocol, typeof inner.attachEvent, typeof inner.ActiveXObject, !!inner.document.all,
                        inner.navigator.appName, inner.isIE];""",
             ["quire-book:", "function", "function", True, "Microsoft Internet Explorer", True]),
        ], files={"frame.htm": page("frame", "<p>frame</p>", self.SNIFFER)}, script=self.SNIFFER,
            env={"LANG": "en_US.UTF-8"})


# Flash's page template, as written by script: the control for IE with the
# movie's id, and inside it the plug-in's embed with the movie's name.
FLASH_OBJECT = ("<object id='{name}' classid='clsid:D27CDB6E-AE6D-11cf-96B8-444553540000' width='100%' height='100%'>"
                "<param name='movie' value='{src}'><embed name='{name}' src='{src}' width='100%' height='100%'></object>")

# The player compiles its code at each start: tens of seconds on a loaded
# machine, so waits that include its start allow for that.
PLAYER_START = 4 * TIMEOUT


class FlashGlueTest(CompatTestCase):

    # Four movies in the four quarters of the window: two written by script
    # while the page is parsed (their FSCommands go to a <script for> block
    # and to a _DoFSCommand function), two inserted once it has loaded. Once
    # every player has loaded its movie, the title tells that and the
    # FSCommands the page saw; the calls of one FSCommand are noted together.
    HEAD = """<style>html, body { margin: 0; height: 100%; } div { float: left; width: 50%; height: 50%; }</style>
<script for='quiz' event='FSCommand(command, args)'>note('block ' + command + ' ' + args);</script>
<script language='VBScript'>Sub quiz_FSCommand(ByVal command, ByVal args)
Call quiz_DoFSCommand(command, args)
End Sub</script>
"""
    SCRIPT = """
var calls = [];
function report() {
  var players = document.querySelectorAll('ruffle-embed, ruffle-object');
  var loaded = [].filter.call(players, function (player) { return player.readyState == 2; }).length;
  if (loaded == 4 && calls.length >= 2) document.title = 'flash ' + calls.slice().sort().join(', ');
}
function note(text) { calls.push(text); setTimeout(report); }
function quiz_DoFSCommand(command, args) { note('quiz_DoFSCommand ' + command + ' ' + args); }
function menu_DoFSCommand(command, args) { note('menu_DoFSCommand ' + command + ' ' + args); }
window.onload = function () {
  document.getElementById('inner').innerHTML = "<embed src='media/inner.swf' width='100%' height='100%'>";
  var movie = document.createElement('object');
  movie.setAttribute('classid', 'clsid:D27CDB6E-AE6D-11cf-96B8-444553540000');
  movie.width = '100%';
  movie.height = '100%';
  var param = document.createElement('param');
  param.name = 'movie';
  param.value = 'media/appended.swf';
  movie.appendChild(param);
  document.getElementById('appended').appendChild(movie);
  setInterval(report, 200);
};
"""
    COLOURS = {"quiz": (0x10, 0x80, 0x10), "menu": (0x80, 0x10, 0x10), "inner": (0x33, 0x66, 0x99),
               "appended": (0x99, 0x33, 0x66)}

    def test_movies_written_or_inserted_play_and_reach_the_page(self):
        def written(name):
            return f"<script>document.write({json.dumps(FLASH_OBJECT.format(name=name, src=f'media/{name}.swf'))});</script>"
        body = (f"<div>{written('quiz')}</div><div>{written('menu')}</div>"
                "<div id='inner'></div><div id='appended'></div>")
        book = self.make_book({
            "intro.htm": page("loading", body, self.SCRIPT, head=self.HEAD),
            "media/quiz.swf": swf(self.COLOURS["quiz"], get_url=("FSCommand:hello", "world")),
            "media/menu.swf": swf(self.COLOURS["menu"], get_url=("FSCommand:bye", "now")),
            "media/inner.swf": swf(self.COLOURS["inner"]),
            "media/appended.swf": swf(self.COLOURS["appended"]),
        })
        viewer = self.start_viewer(book)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("flash "),
                                        timeout=PLAYER_START, what="four movies loaded and their FSCommands")
        # A movie's FSCommand runs its <script for> block instead of its
        # _DoFSCommand function, never both; the template's VBScript glue
        # runs (its Sub is no handler of the block's event).
        self.assertEqual(caption["text"], "flash block hello world, menu_DoFSCommand bye now", viewer.report())
        self.assertNotIn("VBScript block not run", viewer.stderr())
        x, y, width, height = viewer.page_geometry()
        for index, (name, colour) in enumerate(self.COLOURS.items()):
            with self.subTest(movie=name):
                point = (x + (2 * (index % 2) + 1) * width // 4, y + (2 * (index // 2) + 1) * height // 4)
                shot = self.display.wait_for_pixel(os.path.join(self.tmp, name + ".png"), *point, colour)
                self.assertEqual(self.display.pixel(shot, *point), colour, f"{shot}\n{viewer.report()}")


class WebPageTest(CompatTestCase):

    def test_a_web_page_in_a_popup_keeps_webkits_objects(self):
        server = self.serve({})
        probe = ("[typeof window.attachEvent, typeof window.ActiveXObject, typeof document.createStyleSheet,"
                 " /MSIE/.test(navigator.userAgent), !!document.all, typeof navigator.userLanguage,"
                 " new Date(2008, 0, 1).getYear(), typeof document.body.currentStyle,"
                 " typeof document.body.addBehavior, typeof window.clipboardData, typeof document.frames,"
                 " typeof document.selection].join()")
        server.pages["/web.htm"] = page("web page", "<p>web</p>",
                                        f"window.onload = function () {{ new Image().src = '/report?' + encodeURIComponent({probe}); }};")
        book = self.make_book({"intro.htm": page("loading", "", (
            f"window.onload = function () {{ document.title = 'book ' + {probe}; window.open({json.dumps(server.url('/web.htm'))}); }};"))})
        viewer = self.start_viewer(book)
        book_caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("book "),
                                             what="the book page's probe")
        self.assertEqual(book_caption["text"], "book function,function,function,true,true,string,2008,object,function,object,"
                                             "function,object")
        viewer.wait_for("popup", url=server.url("/web.htm"))
        deadline = time.monotonic() + TIMEOUT
        while not [r for r in server.requests if r.startswith("/report?")]:
            if time.monotonic() > deadline:
                raise AssertionError(f"the web page did not report: {server.requests}\n{viewer.report()}")
            time.sleep(0.1)
        report = [r for r in server.requests if r.startswith("/report?")][0]
        self.assertEqual(unquote(report[len("/report?"):]),
                         "undefined,undefined,undefined,false,false,undefined,108,undefined,undefined,"
                         "undefined,undefined,undefined")


class LegacyNamesTest(CompatTestCase):

    def test_pages_find_files_named_in_the_legacy_code_page(self):
        # 자료.htm and 그림/Logo.PNG as an old archive unpacked them: their
        # names on disk are CP949; the page names them in Unicode, and the
        # picture in other letter case.
        script = """
window.onload = function () {
  var image = new Image();
  image.onload = function () {
    document.title = 'image ' + image.width;
    setTimeout(function () { document.getElementById('next').click(); }, 200);
  };
  image.onerror = function () { document.title = 'image failed'; };
  image.src = '그림/logo.png';
};
"""
        book = self.make_book({"intro.htm": page("loading", "<a id='next' href='자료.htm'>next</a>", script)})
        folder = os.path.join(book.encode(), "그림".encode("cp949"))
        os.makedirs(folder)
        with open(os.path.join(folder, b"Logo.PNG"), "wb") as f:
            f.write(png(width=6))
        # The page it leads to is in the legacy code page too, and its XML
        # data island keeps its Korean text.
        with open(os.path.join(book.encode(), "자료.htm".encode("cp949")), "wb") as f:
            f.write(("<html><head><meta charset='euc-kr'><title>loading</title></head><body>"
                     "<xml id='answers'><Answers><Answer>한강</Answer></Answers></xml><script>\n"
                     "window.onload = function () {\n"
                     "  document.title = 'island ' + answers.XMLDocument.selectSingleNode('Answers/Answer').text;\n"
                     "};\n</script></body></html>").encode("cp949"))
        viewer = self.start_viewer(book, env={"LANG": "ko_KR.UTF-8"})
        viewer.wait_for("caption", text="image 6")
        viewer.wait_for("caption", text="island 한강")
        viewer.wait_for("document", url=file_url(book + "/자료.htm"))


class DemoBookTest(CompatTestCase):

    def test_the_demo_books_legacy_page_works(self):
        book = os.path.join(self.tmp, "book")
        shutil.copytree(os.path.join(os.path.dirname(__file__), "..", "..", "book"), book)
        with open(os.path.join(book, "intro.htm"), "w", encoding="utf-8") as f:
            f.write(page("start", "", "location.href = 'pages/legacy.htm';"))
        viewer = self.start_viewer(book)
        # Each row of the page's table is one idiom; the title counts those that worked.
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("옛 IE 방식 (18/"),
                                        what="the legacy page's count")
        self.assertEqual(caption["text"], "옛 IE 방식 (18/18)", viewer.report())


if __name__ == "__main__":
    unittest.main()
