"""IE's idioms in the book's pages beyond events, the DOM and ActiveX:
document.frames, markup given to createElement, the style's pixel and pos
members, IE's mouse buttons, window.external and window.navigate, XSLT on
the layer's XML documents, the selection and its text ranges, and
window.clipboardData on the desktop's clipboard."""

import unittest

from test_compat import CompatTestCase
from viewer_harness import file_url, page

WINDOW_BODY = """
<iframe name="menu" src="menu.htm"></iframe><iframe name="main" src="main.htm"></iframe>
<form id="quiz"></form>
<div id="box" style="position: relative; width: 400px; height: 300px; font-size: 16px">
  <div id="moved" style="position: absolute; left: 2em; top: 1in; width: 50%">moved</div>
</div>
<div id="pressed">press</div>
"""

WINDOW_FILES = {"menu.htm": page("the menu", "<p>menu</p>"), "main.htm": page("the main page", "<p>main</p>")}


class WindowIdiomsTest(CompatTestCase):

    def test_frames_markup_style_positions_buttons_and_external(self):
        viewer = self.run_checks("window", [
            ("frames", """
                return [document.frames.length, document.frames('menu').document.title, document.frames(1).name,
                        document.frames['main'] === frames[1], document.frames('nothing'), typeof document.frames];""",
             [2, "the menu", "main", True, None, "function"]),
            ("create-element-from-markup", """
                var form = document.getElementById('quiz');
                ['a', 'b'].forEach(function (value) {
                  var radio = document.createElement("<input type='radio' name='q1' value='" + value + "'>");
                  form.appendChild(radio);
                });
                form.q1[1].checked = true;
                var row = document.createElement('<tr class="row"><td>cell</td></tr>');
                return [document.getElementsByName('q1').length, form.q1[0].type, form.q1[1].value,
                        form.q1[0].checked, row.tagName, row.className, row.cells.length,
                        document.createElement('span').tagName];""",
             [2, "radio", "b", False, "TR", "row", 1, "SPAN"]),
            ("create-element-of-nothing", """
                try { document.createElement('<!-- nothing -->'); return 'made'; }
                catch (e) { return e.message; }""", "Invalid argument."),
            ("pixel-members", """
                var style = document.getElementById('moved').style;
                var read = [style.pixelLeft, style.pixelTop, style.pixelWidth, style.pixelHeight];
                style.pixelLeft = 50;
                style.pixelTop += 4;
                return read.concat([style.left, document.getElementById('moved').offsetLeft, style.top]);""",
             [32, 96, 200, 0, "50px", 50, "100px"]),
            ("pos-members", """
                var style = document.getElementById('moved').style;
                style.left = '2em';
                style.top = '1in';
                var read = [style.posLeft, style.posTop, style.posHeight];
                style.posLeft = 3;
                style.posTop = 0.5;
                style.posHeight = 20;
                var moved = document.getElementById('moved');
                return read.concat([style.left, moved.offsetLeft, style.top, moved.offsetTop, style.height]);""",
             [2, 1, 0, "3em", 48, "0.5in", 48, "20px"]),
            ("ie-buttons", """
                var pressed = document.getElementById('pressed'), ie = [], standard = [];
                pressed.attachEvent('onmousedown', function () { ie.push(window.event.button); });
                pressed.onmouseup = function () { ie.push(window.event.button); };
                [0, 2, 1].forEach(function (button) {
                  pressed.dispatchEvent(new MouseEvent('mousedown', {button: button, bubbles: true}));
                  pressed.dispatchEvent(new MouseEvent('mouseup', {button: button, bubbles: true}));
                });
                var other = document.createElement('div');
                other.addEventListener('mousedown', function (e) { standard.push(e.button); });
                [0, 2, 1].forEach(function (button) {
                  other.dispatchEvent(new MouseEvent('mousedown', {button: button}));
                });
                return [ie, standard];""", [[1, 1, 2, 2, 4, 4], [0, 2, 1]]),
            ("external", """
                return [window.external.AddFavorite(location.href, 'Lesson one'), window.external.addFavorite('x'),
                        window.external.IsSubscribed('x'), typeof window.external.ShowBrowserUI];""",
             [None, None, False, "function"]),
        ], files=WINDOW_FILES, body=WINDOW_BODY)
        self.assertIn('window.external.AddFavorite("quire-book:', viewer.stderr())

    def test_the_readers_buttons_in_ies_numbers(self):
        # The reader presses the left button, then the right; the page sees
        # IE's numbers through window.event, and a standard listener the
        # engine's.
        script = """
var seen = [];
document.attachEvent('onmousedown', function () {
  seen.push(window.event.button);
  document.title = 'pressed ' + seen.join(' ') + ' / ' + standard.join(' ');
});
var standard = [];
window.addEventListener('mousedown', function (e) { standard.push(e.button); }, true);
document.oncontextmenu = function () { return false; };
window.onload = function () { document.title = 'ready'; };
"""
        book = self.make_book({"intro.htm": page("loading", "<div style='height: 300px'>press here</div>", script)})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready")
        window = viewer.activate()
        for button in ("1", "3"):
            self.display.xdotool("mousemove", "--window", window, 100, 100, "click", button)
        viewer.wait_for("caption", text="pressed 1 2 / 0 2")

    def test_navigate_goes_to_the_page(self):
        book = self.make_book({"intro.htm": page("loading", "", "window.onload = function () { window.navigate('next.htm'); };"),
                               "next.htm": page("arrived", "<p>next</p>")})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="arrived")
        viewer.wait_for("document", url=file_url(book + "/next.htm"))


XML_SCRIPT = """
var QUIZ = '<quiz><item no="1">서울</item><item no="2">부산</item></quiz>';
function sheet(output, template) {
  return '<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">' + output +
         '<xsl:template match="/">' + template + '</xsl:template></xsl:stylesheet>';
}
function loaded(text, progId) {
  var xml = new ActiveXObject(progId || 'Microsoft.XMLDOM');
  if (!xml.loadXML(text)) throw new Error(xml.parseError.reason);
  return xml;
}
var LIST = sheet('', '<ul><xsl:for-each select="quiz/item"><li><xsl:value-of select="."/></li></xsl:for-each></ul>');
"""

XML_BODY = """
<xml id="quizIsland"><quiz><item no="1">Seoul</item></quiz></xml>
<xml id="listSheet"><xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:template match="/"><b><xsl:value-of select="quiz/item"/></b></xsl:template></xsl:stylesheet></xml>
<div id="shown"></div>
"""


class TransformTest(CompatTestCase):

    def test_transform_node_and_transform_node_to_object(self):
        # Where the output is HTML, the engine's processor lays its elements
        # out on lines.
        self.run_checks("xslt", [
            ("to-html", """
                var html = loaded(QUIZ).transformNode(loaded(LIST));
                document.getElementById('shown').innerHTML = html;
                return [html.replace(/\\n/g, ''), document.getElementById('shown').getElementsByTagName('li').length];""",
             ["<ul><li>서울</li><li>부산</li></ul>", 2]),
            ("to-text", """
                var text = sheet('<xsl:output method="text"/>',
                                 '<xsl:for-each select="quiz/item"><xsl:value-of select="@no"/>&lt;</xsl:for-each>');
                return loaded(QUIZ).transformNode(loaded(text));""", "1<2<"),
            ("to-xml", """
                var copy = sheet('<xsl:output method="xml" omit-xml-declaration="yes"/>',
                                 '<answers><xsl:for-each select="quiz/item"><a><xsl:value-of select="."/></a></xsl:for-each></answers>');
                return loaded(QUIZ).transformNode(loaded(copy));""", "<answers><a>서울</a><a>부산</a></answers>"),
            ("of-a-node", """
                var xml = loaded(QUIZ);
                return xml.selectSingleNode('quiz/item[1]').transformNode(loaded(sheet('', '<i><xsl:value-of select="item"/></i>')));""",
             "<i>부산</i>"),
            ("to-an-object", """
                var copy = sheet('<xsl:output method="xml"/>',
                                 '<answers><xsl:for-each select="quiz/item"><a no="{@no}"/></xsl:for-each></answers>');
                var output = new ActiveXObject('MSXML2.DOMDocument.6.0');
                loaded(QUIZ).transformNodeToObject(loaded(copy), output);
                return [output.documentElement.nodeName, output.selectNodes('answers/a').length,
                        output.selectSingleNode('answers/a[2]').getAttribute('no')];""", ["answers", 2, "2"]),
            ("islands", """
                return [quizIsland.transformNode(listSheet.XMLDocument), quizIsland.XMLDocument.transformNode(listSheet)];""",
             ["<b>Seoul</b>", "<b>Seoul</b>"]),
            ("html-nodes-have-none", """
                try { document.body.transformNode(loaded(LIST)); return 'transformed'; }
                catch (e) { return e.message; }""", "Object doesn't support this property or method"),
        ], body=XML_BODY, script=XML_SCRIPT)


RANGE_BODY = """
<p id="greeting">Hello world</p>
<p id="rich">a <b>bold</b> word</p>
<p id="haystack">one needle here</p>
<p id="haystack2">and a Needle there</p>
<p id="target">old text</p>
<p id="plain">make me bold</p>
<div id="replaced">before</div>
<input id="field" value="hello world">
<div id="block">block</div>
"""


class TextRangeTest(CompatTestCase):

    def test_the_selection_and_text_ranges(self):
        self.run_checks("ranges", [
            ("select-an-element", """
                var range = document.body.createTextRange();
                range.moveToElementText(document.getElementById('greeting'));
                range.select();
                var selected = document.selection.createRange();
                return [document.selection.type, selected.text, window.getSelection().toString(),
                        selected.parentElement().id];""", ["Text", "Hello world", "Hello world", "greeting"]),
            ("empty", """
                document.selection.empty();
                return [document.selection.type, window.getSelection().rangeCount];""", ["None", 0]),
            ("html-text", """
                var range = document.body.createTextRange();
                range.moveToElementText(document.getElementById('rich'));
                return [range.htmlText, range.text];""", ["a <b>bold</b> word", "a bold word"]),
            ("find-text", """
                var range = document.body.createTextRange(), found = [];
                while (range.findText('needle')) {
                  found.push(range.parentElement().id + ':' + range.text);
                  range.collapse(false);
                }
                var exact = document.body.createTextRange();
                return [found, exact.findText('needle', 0, 4) && exact.parentElement().id,
                        document.body.createTextRange().findText('haystack')];""",
             [["haystack:needle", "haystack2:Needle"], "haystack", False]),
            ("paste-html-and-text", """
                var range = document.body.createTextRange();
                range.moveToElementText(document.getElementById('target'));
                range.pasteHTML('<i>new</i> text');
                var other = document.body.createTextRange();
                other.moveToElementText(document.getElementById('replaced'));
                other.text = 'after';
                return [document.getElementById('target').innerHTML, document.getElementById('replaced').innerHTML];""",
             ["<i>new</i> text", "after"]),
            ("move-by-characters", """
                var range = document.body.createTextRange();
                range.moveToElementText(document.getElementById('greeting'));
                var moved = [range.moveStart('character', 6), range.moveEnd('character', -1)];
                return moved.concat([range.text]);""", [6, -1, "worl"]),
            ("compare-and-set-end-points", """
                var whole = document.body.createTextRange(), part = document.body.createTextRange();
                part.moveToElementText(document.getElementById('greeting'));
                var rich = document.body.createTextRange();
                rich.moveToElementText(document.getElementById('rich'));
                var got = [whole.compareEndPoints('StartToStart', part), part.compareEndPoints('EndToEnd', whole),
                           rich.compareEndPoints('StartToEnd', part), whole.inRange(part), part.inRange(whole),
                           part.isEqual(part.duplicate())];
                part.setEndPoint('EndToEnd', rich);
                return got.concat([part.text]);""", [-1, -1, 1, True, False, True, "Hello world\na bold word"]),
            ("exec-command", """
                var range = document.body.createTextRange();
                range.moveToElementText(document.getElementById('plain'));
                var done = range.execCommand('Bold');
                return [done, /<b>make me bold<\\/b>/i.test(document.getElementById('plain').innerHTML), document.designMode];""",
             [True, True, "off"]),
            ("a-field", """
                var field = document.getElementById('field');
                var range = field.createTextRange();
                range.findText('world');
                range.select();
                var selected = document.selection.createRange();
                var got = [field.selectionStart, field.selectionEnd, document.selection.type, selected.text];
                var caret = field.createTextRange();
                caret.collapse(false);
                caret.select();
                return got.concat([field.selectionStart, field.selectionEnd]);""", [6, 11, "Text", "world", 11, 11]),
            ("only-where-ie-had-it", """
                var block = document.getElementById('block');
                return [typeof block.createTextRange, typeof document.body.createTextRange,
                        typeof document.getElementById('field').createTextRange];""",
             ["undefined", "function", "function"]),
            ("copy-to-the-clipboard", """
                var range = document.body.createTextRange();
                range.moveToElementText(document.getElementById('greeting'));
                return [range.execCommand('Copy'), window.clipboardData.getData('Text')];""", [True, "Hello world"]),
        ], body=RANGE_BODY)


class ClipboardTest(CompatTestCase):

    # The page puts text on the clipboard, which the reader pastes with the
    # keys into a field; then the reader copies a field's text with the keys,
    # and the page reads it.
    SCRIPT = """
window.onload = function () {
  var into = document.getElementById('into'), from = document.getElementById('from');
  into.oninput = function () {
    document.title = 'pasted ' + into.value;
    from.focus();
    from.select();
  };
  from.oncopy = function () {
    setTimeout(function () { document.title = 'read ' + window.clipboardData.getData('Text'); }, 200);
  };
  var set = window.clipboardData.setData('Text', '붙여 넣은 글');
  into.focus();
  document.title = 'ready ' + set;
};
"""

    def test_clipboard_data_is_the_desktops_clipboard(self):
        book = self.make_book({"intro.htm": page("loading", "<input id='into'><input id='from' value='copied by keys'>",
                                                 self.SCRIPT)})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="ready true")
        viewer.key("ctrl+v")
        viewer.wait_for("caption", text="pasted 붙여 넣은 글")
        viewer.key("ctrl+c")
        viewer.wait_for("caption", text="read copied by keys")


if __name__ == "__main__":
    unittest.main()


# What the era's libraries read in their IE branches: a fade as Prototype
# ended it, a select's options as jQuery 1.2 serialized them, selector marks
# removed as attributes, an image preloader's feature test, and the document
# modes with what differs between them, in frames of each mode.
LIBRARY_BODY = """
<style>#faded { filter: alpha(opacity=40); } .kept { behavior: url(#default#userData); }</style>
<div id="fading">fading</div><div id="faded">faded</div><p id="kept" class="kept">kept</p>
<select id="pick"><option selected>plain</option><option value="v">valued</option></select>
<ul><li id="one">one</li><li id="two">two</li></ul>
<label id="tag">tag</label><a id="go" onclick="go()">go</a>
<iframe id="quirks" src="quirks.htm"></iframe><iframe id="seven" src="seven.htm"></iframe>
<iframe id="emulated" src="emulated.htm"></iframe>
"""

MODE_BODY = '<label id="tag">tag</label><a id="go" onclick="go()">go</a>'
LIBRARY_FILES = {
    "quirks.htm": f"<html><head><title>quirks</title></head><body>{MODE_BODY}</body></html>",
    "seven.htm": ("<!DOCTYPE html><html><head><meta http-equiv='X-UA-Compatible' content='IE=7'>"
                  f"<title>seven</title></head><body>{MODE_BODY}</body></html>"),
    "emulated.htm": ("<html><head><meta http-equiv='X-UA-Compatible' content='IE=EmulateIE7'>"
                     f"<title>emulated</title></head><body>{MODE_BODY}</body></html>"),
}

# Prototype 1.6's setOpacity for IE: it gives the element layout, and ends a
# fade by removing the alpha filter.
SET_OPACITY = """
function setOpacity(element, value) {
  if (!element.currentStyle.hasLayout) element.style.zoom = 1;
  var filter = element.style.filter.replace(/alpha\\([^\\)]*\\)/gi, '');
  if (value == 1) {
    if (filter) element.style.filter = filter; else element.style.removeAttribute('filter');
    return;
  }
  element.style.filter = filter + 'alpha(opacity=' + (value * 100) + ')';
}
"""

# In a frame of the given mode: class and label target set through their
# property names, and the handler an attribute gave, with the text IE's
# function gave.
MODE_CHECK = """
var doc = document.getElementById(FRAME).contentDocument;
var made = doc.createElement('div'), tag = doc.getElementById('tag'), go = doc.getElementById('go');
made.setAttribute('className', 'x');
tag.setAttribute('htmlFor', 'q');
var handler = go.getAttribute('onclick');
return [doc.documentMode, made.className, made.getAttribute('className'), tag.htmlFor, typeof handler,
        typeof handler === 'function' ? handler.toString().slice(23, -2) : handler];"""


class LibraryIdiomsTest(CompatTestCase):

    def test_what_the_era_libraries_ie_branches_read(self):
        self.run_checks("library", [
            ("fade-ends", """
                var element = document.getElementById('fading'), seen = [element.currentStyle.hasLayout];
                [0, 0.5, 0.9987, 1].forEach(function (value) {
                  setOpacity(element, value);
                  seen.push(getComputedStyle(element).opacity);
                });
                return seen.concat([element.style.filter, element.currentStyle.hasLayout]);""",
             [False, "0", "0.5", "0.9987", "1", "", True]),
            ("sheet-filter", """
                return [document.getElementById('faded').currentStyle.filter,
                        document.getElementById('fading').currentStyle.filter];""", ["alpha(opacity=40)", ""]),
            ("style-attributes", """
                var style = document.getElementById('fading').style;
                style.setAttribute('backgroundColor', 'red');
                var read = style.getAttribute('backgroundColor');
                return [read, style.removeAttribute('backgroundColor'), style.removeAttribute('backgroundColor'),
                        style.backgroundColor];""", ["red", True, False, ""]),
            ("form-serializes", """
                var options = document.getElementById('pick').options, values = [];
                for (var i = 0; i < options.length; i++) {
                  values.push(!options[i].attributes.value.specified ? options[i].text : options[i].value);
                }
                return [values, document.createElement('div').attributes.value === undefined,
                        document.getElementById('pick').attributes.length];""", [["plain", "v"], True, 1]),
            ("selector-finds", """
                var one = document.getElementById('one'), two = document.getElementById('two');
                one._countedByPrototype = function () {};
                two.mark = 'seen';
                var read = [two.getAttribute('mark'), '_countedByPrototype' in one];
                one.removeAttribute('_countedByPrototype');
                two.removeAttribute('mark');
                return read.concat(['_countedByPrototype' in one, 'mark' in two, two.getAttribute('mark')]);""",
             ["seen", True, False, False, None]),
            ("preloader-load", """
                var image = new Image(), kept = document.getElementById('kept');
                return [['load', 'save', 'expires', 'addBehavior'].map(function (name) { return name in image; }),
                        typeof image.load, 'load' in kept, typeof kept.save];""",
             [[False, False, False, True], "undefined", True, "function"]),
            ("standards-mode-keeps-them-apart", MODE_CHECK.replace("document.getElementById(FRAME).contentDocument",
                                                                  "document"),
             [8, "", "x", "", "string", "go()"]),
            ("quirks-mode", MODE_CHECK.replace("FRAME", "'quirks'"), [5, "x", "x", "q", "function", "go()"]),
            ("seven-mode", MODE_CHECK.replace("FRAME", "'seven'"), [7, "x", "x", "q", "function", "go()"]),
            ("emulated-quirks-mode", MODE_CHECK.replace("FRAME", "'emulated'"), [5, "x", "x", "q", "function", "go()"]),
        ], files=LIBRARY_FILES, body=LIBRARY_BODY, script=SET_OPACITY)
