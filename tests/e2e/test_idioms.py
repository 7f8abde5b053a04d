"""IE's idioms in the book's pages beyond events, the DOM and ActiveX:
document.frames, markup given to createElement, the style's pixel and pos
members, IE's mouse buttons, window.external and window.navigate, XSLT on
the layer's XML documents, the selection and its text ranges,
window.clipboardData on the desktop's clipboard, IE's visual filters and its
transitions, the DOM's further extras, propertychange, key codes written by
handlers, popups and CSS expressions."""

import json
import unittest

from test_compat import CompatTestCase
from viewer_harness import file_url, page, png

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
            self.display.xdotool(*viewer.at(100, 100, window), "click", button)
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
                var has = 'transformNode' in document.body;
                try { document.body.transformNode(loaded(LIST)); return [has, 'transformed']; }
                catch (e) { return [has, e instanceof TypeError]; }""", [False, True]),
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


FILTER_HEAD = """<link rel="stylesheet" href="filters.css"><style>
#sheetGray { filter: gray; }
.faded { filter: progid:DXImageTransform.Microsoft.Alpha(Opacity=30); }
</style>"""

FILTER_BODY = """
<div id="plain">plain</div>
<img id="turned" src="pic.png" width="20" height="10" style="filter: progid:DXImageTransform.Microsoft.BasicImage(rotation=1)">
<div id="effects">effects</div>
<div id="sheetGray">gray from a sheet</div>
<p class="faded" id="fadedBySheet">faded by a sheet</p><p class="linked" id="linked">flipped by a linked sheet</p>
<div id="faded" style="filter: alpha(opacity=40) flipH">faded</div>
<div id="ie8" style="-ms-filter: 'progid:DXImageTransform.Microsoft.Alpha(Opacity=60)'">IE 8's own name</div>
"""


class FiltersTest(CompatTestCase):

    def test_visual_filters_are_drawn_and_their_objects_read_and_write(self):
        def looks(text):
            return f"""var d = document.getElementById('effects'); d.style.filter = {text!r};
                       var s = getComputedStyle(d); return [s.filter, s.transform, s.opacity, s.webkitMaskImage];"""
        self.run_checks("filters", [
            # Reading any member of an element's filters goes on: a filter the
            # element lacks is absent, and the page's timers keep running.
            ("any-member-read", """
                var plain = document.getElementById('plain'), got = [];
                ['blendTrans', 'revealTrans', 'Fade', 'anything', 'item', 'length', '0'].forEach(function (name) {
                  got.push(name + ':' + (plain.filters[name] === undefined ? 'absent' : typeof plain.filters[name]));
                });
                got.push(plain.filters.item('blendTrans'), plain.filters.length);
                await new Promise(function (done) { setTimeout(done, 50); });
                got.push('timer ran');
                return got;""", ["blendTrans:absent", "revealTrans:absent", "Fade:absent", "anything:absent",
                                 "item:function", "length:number", "0:absent", None, 0, "timer ran"]),
            ("basic-image-in-markup", """
                var turned = document.getElementById('turned');
                return [getComputedStyle(turned).transform, turned.filters.length, turned.filters.item(0).rotation,
                        turned.filters['DXImageTransform.Microsoft.BasicImage'].Rotation];""",
             ["matrix(0, 1, -1, 0, 0, 0)", 1, 1, 1]),
            ("gray-flips-invert-xray", looks("gray flipV invert xray"),
             ["grayscale(1) invert(1) grayscale(1) invert(1)", "matrix(1, 0, 0, -1, 0, 0)", "1", "none"]),
            ("blur-glow-shadows", looks("progid:DXImageTransform.Microsoft.Blur(pixelRadius=3) "
                                        "glow(color=#FF0000, strength=2) dropShadow(color=#80000000, offX=2, offY=3)"),
             ["blur(3px) drop-shadow(rgb(255, 0, 0) 0px 0px 2px) drop-shadow(rgb(255, 0, 0) 0px 0px 2px) "
              "drop-shadow(rgba(0, 0, 0, 0.5) 2px 3px 0px)", "none", "1", "none"]),
            ("shadow-direction", looks("shadow(color=blue, direction=90, strength=4)"),
             ["drop-shadow(rgb(0, 0, 255) 4px 0px 2px)", "none", "1", "none"]),
            ("alpha-gradient-mask", looks("alpha(opacity=100, finishOpacity=0, style=1, startX=0, startY=0, finishX=100, finishY=0)"),
             ["none", "none", "1", "linear-gradient(90deg, rgb(0, 0, 0), rgba(0, 0, 0, 0))"]),
            ("basic-image-members", looks("progid:DXImageTransform.Microsoft.BasicImage(mirror=1, grayScale=1, opacity=0.5)"),
             ["grayscale(1)", "matrix(-1, 0, 0, 1, 0, 0)", "0.5", "none"]),
            ("from-sheets", """
                var gray = document.getElementById('sheetGray'), faded = document.getElementById('fadedBySheet');
                return [getComputedStyle(gray).filter, gray.filters.length, gray.filters[0] === gray.filters.item('gray'),
                        getComputedStyle(faded).opacity, faded.filters.alpha.opacity,
                        [].every.call(document.styleSheets, function (sheet) { return sheet.ownerNode; }),
                        document.styleSheets[1].rules[0].style.filter,
                        getComputedStyle(document.getElementById('linked')).transform];""",
             ["grayscale(1)", 1, True, "0.3", 30, True, "gray", "matrix(1, 0, 0, -1, 0, 0)"]),
            ("ie8-ms-filter", "var d = document.getElementById('ie8'); return [getComputedStyle(d).opacity, d.filters.alpha.opacity];",
             ["0.6", 60]),
            ("write-properties-and-enabled", """
                var faded = document.getElementById('faded'), got = [getComputedStyle(faded).opacity];
                faded.filters.alpha.opacity = 70;
                got.push(faded.style.filter, getComputedStyle(faded).opacity);
                faded.filters.item('fliph').enabled = false;
                got.push(faded.style.filter, getComputedStyle(faded).transform);
                faded.filters[1].Enabled = true;
                got.push(getComputedStyle(faded).transform);
                faded.style.filter = '';
                got.push(getComputedStyle(faded).opacity, getComputedStyle(faded).transform, faded.filters.length);
                return got;""",
             ["0.4", "alpha(opacity=70) flipH", "0.7", "alpha(opacity=70) flipH(enabled=false)", "none",
              "matrix(-1, 0, 0, 1, 0, 0)", "1", "none", 0]),
        ], head=FILTER_HEAD, body=FILTER_BODY,
           files={"pic.png": png(20, 10), "filters.css": "p { color: #333 }\n.linked { filter: flipV; }\n"})

    # A script of the time that swaps each PNG picture for a span that IE's
    # image loader draws it in, at the picture's size.
    PNG_FIX = """
function fixPictures() {
  var version = parseFloat(navigator.appVersion.split('MSIE')[1]);
  if (version < 5.5 || !document.body.filters) return;
  for (var i = 0; i < document.images.length; i++) {
    var img = document.images[i];
    var name = img.src.toUpperCase();
    if (name.substring(name.length - 3) != 'PNG') continue;
    var id = img.id ? "id='" + img.id + "' " : '';
    var style = 'display:inline-block;' + img.style.cssText;
    img.outerHTML = '<span ' + id + 'title="' + img.alt + '" style="width:' + img.width + 'px; height:' + img.height + 'px;'
      + style + ';filter:progid:DXImageTransform.Microsoft.AlphaImageLoader(src=\\'' + img.src + '\\', sizingMethod=\\'scale\\');"></span>';
    i = i - 1;
  }
  var logo = document.getElementById('logo'), box = logo.getBoundingClientRect();
  document.title = 'fixed ' + logo.nodeName + ' ' + Math.round(box.left + box.width / 2) + ' ' + Math.round(box.top + box.height / 2);
}
window.attachEvent('onload', fixPictures);
"""

    def test_a_picture_swapped_for_the_image_loader_shows(self):
        red = (255, 0, 0)
        book = self.make_book({"intro.htm": page("loading", "<p>logo:</p><img id='logo' src='logo.png' alt='logo' width='80' height='60'>",
                                                 self.PNG_FIX),
                               "logo.png": png(8, 6, red)})
        viewer = self.start_viewer(book)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("fixed "),
                                        what="the pictures swapped")
        _, name, left, top = caption["text"].split()
        self.assertEqual(name, "SPAN", viewer.report())
        x, y, _, _ = viewer.page_geometry()
        point = (x + int(left), y + int(top))
        shot = self.display.wait_for_pixel(f"{self.tmp}/logo.png", *point, red)
        self.assertEqual(self.display.pixel(shot, *point), red, f"{shot}\n{viewer.report()}")


    def test_chroma_makes_its_colour_transparent(self):
        red = (255, 0, 0)
        body = ("<div style='background: #f00; width: 100px'><img id='keyed' src='white.png' width='100' height='60'"
                " style='display: block; filter: chroma(color=#FFFFFF)'></div><img id='kept' src='white.png' width='100'"
                " height='60' style='display: block; filter: chroma(color=#00FF00)'>")
        script = """window.onload = function () {
  var keyed = document.getElementById('keyed').getBoundingClientRect(), kept = document.getElementById('kept').getBoundingClientRect();
  document.title = 'keyed ' + [keyed.left + 50, keyed.top + 30, kept.left + 50, kept.top + 30].map(Math.round).join(' ');
};"""
        viewer = self.start_viewer(self.make_book({"intro.htm": page("loading", body, script), "white.png": png(10, 6, (255, 255, 255))}))
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("keyed "),
                                        what="the pictures placed")
        keyed_x, keyed_y, kept_x, kept_y = map(int, caption["text"].split()[1:])
        x, y, _, _ = viewer.page_geometry()
        shot = self.display.wait_for_pixel(f"{self.tmp}/chroma.png", x + keyed_x, y + keyed_y, red)
        self.assertEqual(self.display.pixel(shot, x + keyed_x, y + keyed_y), red, f"{shot}\n{viewer.report()}")
        self.assertEqual(self.display.pixel(shot, x + kept_x, y + kept_y), (255, 255, 255), f"{shot}\n{viewer.report()}")


    # A book's shared sheet of the time, the page's only IE styles: filters
    # and expressions, some for the screen and some for print alone.
    LINKED_SHEET = """.faded { filter: alpha(opacity=40); }
@media screen {
  .turned { filter: progid:DXImageTransform.Microsoft.BasicImage(rotation=2); }
  #tall { height: expression(document.body.clientWidth / 10 + 'px'); }
}
@media print { .grey { filter: gray; } #short { height: expression(77) } }
#half { width: expression(this.parentNode.offsetWidth / 2); }
"""
    LINKED_BODY = """<div id="box" style="width: 300px"><p id="faded" class="faded">faded</p><p id="turned" class="turned">turned</p>
<div id="half">half</div></div><div id="tall">tall</div><p id="grey" class="grey">grey</p><div id="short">short</div>"""

    def test_filters_and_expressions_of_linked_sheets_and_media_blocks(self):
        self.run_checks("linked", [
            # Drawn from the start: nothing on the page asked for a filter.
            ("filters-drawn", """
                var faded = document.getElementById('faded'), turned = document.getElementById('turned');
                return [getComputedStyle(faded).opacity, getComputedStyle(turned).transform, faded.filters.alpha.opacity,
                        turned.filters.item(0).rotation];""", ["0.4", "matrix(-1, 0, 0, -1, 0, 0)", 40, 2]),
            ("print-only-rules-wait", """
                var grey = document.getElementById('grey'), short = document.getElementById('short');
                return [getComputedStyle(grey).filter, grey.filters.length, short.style.height];""", ["none", 0, ""]),
            ("expressions", """
                var tall = document.getElementById('tall').offsetHeight;
                return [tall > 20, Math.floor(document.body.clientWidth / 10) === tall,
                        document.getElementById('half').offsetWidth];""", [True, True, 150]),
        ], head='<link rel="stylesheet" type="text/css" href="look.css">', body=self.LINKED_BODY,
           files={"look.css": self.LINKED_SHEET})

    # Mask, Emboss, Engrave, Light and Wave, which only SVG filters draw, as
    # pages of the time wrote them: a masked heading, embossed and engraved
    # panels, a spot lit by script, a waving stripe.
    SVG_BODY = """
<div id="masked" style="width: 100px; height: 40px; filter: mask(color=#FF0000)"><b>mask</b></div>
<div id="embossed" style="width: 100px; height: 30px; background: #fff; filter: progid:DXImageTransform.Microsoft.Emboss()"></div>
<div id="engraved" style="width: 100px; height: 30px; background: #000;
  filter: progid:DXImageTransform.Microsoft.Engrave(bias=0.5)"></div>
<div id="dark" style="width: 100px; height: 30px; background: #fff; filter: light"></div>
<div id="ambient" style="width: 100px; height: 30px; background: #fff; filter: light"></div>
<div id="spot" style="width: 100px; height: 100px; background: #fff; filter: progid:DXImageTransform.Microsoft.Light()"></div>
<div id="waved" style="width: 100px; height: 80px; background: #fff; filter: wave(freq=1, lightStrength=0, phase=0, strength=10)">
  <div style="margin-left: 40px; width: 20px; height: 80px; background: #000"></div></div>
<div id="undrawn" style="filter: progid:DXImageTransform.Microsoft.gradient(startColorstr=#000000, endColorstr=#ffffff) gray">x</div>
"""
    SVG_SCRIPT = """
window.onload = function () {
  document.getElementById('ambient').filters.light.addAmbient(255, 0, 0, 100);
  var spot = document.getElementById('spot').filters.item('DXImageTransform.Microsoft.Light');
  spot.addPoint(0, 0, 50, 0, 255, 0, 100);
  spot.moveLight(0, 50, 50, 50, true);
  var undrawn = document.getElementById('undrawn').filters, waved = document.getElementById('waved').filters;
  var got = [undrawn.length, undrawn.gradient === undefined, typeof undrawn.gray, waved.wave.strength, typeof spot.addCone];
  var probes = [['masked', 90, 35], ['embossed', 50, 15], ['engraved', 50, 15], ['dark', 50, 15], ['ambient', 50, 15],
                ['spot', 50, 50], ['spot', 2, 2], ['waved', 35, 20], ['waved', 65, 60], ['waved', 35, 60]];
  document.title = 'drawn ' + got.join(',') + ' ' + probes.map(function (probe) {
    var box = document.getElementById(probe[0]).getBoundingClientRect();
    return Math.round(box.left + probe[1]) + ',' + Math.round(box.top + probe[2]);
  }).join(' ');
};
"""

    def test_filters_drawn_by_svg_look_as_in_ie(self):
        book = self.make_book({"intro.htm": page("loading", self.SVG_BODY, self.SVG_SCRIPT)})
        viewer = self.start_viewer(book)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("drawn "),
                                        what="the filtered elements placed")
        _, members, *probes = caption["text"].split()
        # A filter the layer cannot draw stays text: the element's filters
        # lack it, so a page's test for it goes the standard way.
        self.assertEqual(members, "1,true,object,10,function", viewer.report())
        x, y, _, _ = viewer.page_geometry()
        points = [(x + int(px), y + int(py)) for px, py in (probe.split(",") for probe in probes)]
        red = (255, 0, 0)
        shot = self.display.wait_for_pixel(f"{self.tmp}/svg-filters.png", *points[0], red)
        got = [self.display.pixel(shot, *point) for point in points]
        report = f"{shot}\n{got}\n{viewer.report()}"
        self.assertEqual(got[0], red, report)  # the mask's colour where the heading is transparent
        for grey, bias in ((got[1], 179), (got[2], 128)):  # flat panels: the bias's grey
            self.assertTrue(all(abs(part - bias) <= 3 for part in grey), report)
        self.assertEqual(got[3], (0, 0, 0), report)  # no light: black
        self.assertEqual(got[4], red, report)
        centre, corner = got[5], got[6]
        self.assertTrue(centre[1] >= 245 and centre[0] <= 5 and centre[2] <= 5, report)  # under the light
        self.assertTrue(90 <= corner[1] <= 200, report)  # farther from it
        # The stripe shifted one way on the crest and the other in the trough.
        self.assertEqual(got[7:], [(0, 0, 0), (0, 0, 0), (255, 255, 255)], report)


class TransitionsTest(CompatTestCase):

    # A slideshow of the time: each picture fades into the next, which is
    # chosen when the fade before has ended.
    SLIDESHOW = """
var pictures = ['one.png', 'two.png'], shown = 0, ended = 0, loads = 0;
function nextPicture() {
  var slide = document.images.slide;
  slide.filters.blendTrans.Apply();
  shown = (shown + 1) % pictures.length;
  slide.src = pictures[shown];
  slide.filters.blendTrans.Play();
  document.title = 'playing ' + slide.filters.blendTrans.status;
}
function faded() {
  ended++;
  var box = document.images.slide.getBoundingClientRect();
  document.title = 'faded ' + ended + ' ' + loads + ' ' + pictures[shown] + ' ' + document.images.slide.filters.blendTrans.status + ' '
                   + Math.round(box.left + box.width / 2) + ' ' + Math.round(box.top + box.height / 2);
}
window.onload = function () { setTimeout(nextPicture, 200); };
"""

    def test_a_fading_slideshow_shows_its_next_picture(self):
        green = (0, 255, 0)
        body = ("<img id='slide' name='slide' src='one.png' width='90' height='90' onfilterchange='faded()' onload='loads++'"
                " style='filter: blendTrans(duration=0.5)'>")
        book = self.make_book({"intro.htm": page("loading", body, self.SLIDESHOW),
                               "one.png": png(9, 9, (0, 0, 255)), "two.png": png(9, 9, green)})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="playing 2")
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("faded "),
                                        what="the fade's end")
        # Each picture loaded once: the copy of the first one's look runs no
        # handler of the page.
        _, ended, loads, picture, status, left, top = caption["text"].split()
        self.assertEqual([ended, loads, picture, status], ["1", "2", "two.png", "0"], viewer.report())
        x, y, _, _ = viewer.page_geometry()
        point = (x + int(left), y + int(top))
        shot = self.display.wait_for_pixel(f"{self.tmp}/slide.png", *point, green)
        self.assertEqual(self.display.pixel(shot, *point), green, f"{shot}\n{viewer.report()}")

    def test_every_transition_plays_to_its_end_and_stops(self):
        kinds = [f"revealTrans(duration=0.1, transition={n})" for n in range(24)] + [
            f"progid:DXImageTransform.Microsoft.{name}(duration=0.1)"
            for name in ["Fade", "Barn", "Blinds", "Checkerboard", "GradientWipe", "Iris", "Pixelate", "RadialWipe",
                         "RandomBars", "RandomDissolve", "Slide", "Spiral", "Stretch", "Strips", "Wheel", "Zigzag"]]
        self.run_checks("transitions", [
            ("each-kind", f"""
                var box = document.getElementById('box'), got = [];
                var kinds = {json.dumps(kinds)};
                for (var i = 0; i < kinds.length; i++) {{
                  box.style.filter = kinds[i];
                  var filter = box.filters[0];
                  filter.Apply();
                  var applied = filter.status;
                  box.innerHTML = 'kind ' + i;
                  var ended = new Promise(function (done) {{ box.onfilterchange = function () {{ done(event.srcElement.id); }}; }});
                  filter.Play();
                  var playing = filter.status;
                  var by = await ended;
                  if (applied !== 1 || playing !== 2 || filter.status !== 0 || by !== 'box') got.push(kinds[i]);
                }}
                return got;""", []),
            # Many filters in one text, taken by their index, as tooltip
            # libraries of the time kept them, parameters parted by spaces.
            ("one-of-many-by-index", """
                var box = document.getElementById('box'), d = ' progid:DXImageTransform.Microsoft.';
                box.style.filter = 'revealTrans()' + d + 'Fade(Overlap=1.00 enabled=0)'
                                   + d + 'Iris(irisstyle=DIAMOND,motion=out enabled=0)' + d + 'Alpha(enabled=0)';
                for (var s = 0; s < 3; s++) { if (box.filters[s].status) box.filters[s].stop(); box.filters[s].enabled = 0; }
                var alpha = box.filters[3];
                alpha.enabled = 1;
                alpha.opacity = 50;
                var t = box.filters[2];
                t.duration = 0.2;
                t.apply();
                box.style.visibility = 'visible';
                var ended = new Promise(function (done) { box.onfilterchange = done; });
                t.play();
                await ended;
                return [box.filters.length, getComputedStyle(box).opacity, t.status, box.filters[1].Overlap,
                        box.filters[2].irisstyle, box.filters.item(2).Duration];""",
             [4, "0.5", 0, 1, "DIAMOND", 0.2]),
            ("stop-and-duration", """
                var box = document.getElementById('box'), changes = [];
                box.style.filter = 'progid:DXImageTransform.Microsoft.Iris(irisStyle=CIRCLE, duration=3)';
                box.attachEvent('onfilterchange', function () { changes.push(box.filters.item(0).status); });
                var iris = box.filters.item('DXImageTransform.Microsoft.Iris');
                var duration = iris.duration;
                iris.Apply();
                box.style.backgroundColor = 'yellow';
                iris.Play(20);
                var playing = iris.status;
                iris.Stop();
                return [duration, playing, iris.status, changes, document.getAnimations().length];""",
             [3, 2, 0, [0], 0]),
        ], body="<div id='box' style='width: 120px; height: 40px; background: #ccc'>box</div>")

    def test_a_page_enters_with_its_transition(self):
        entered = page("loading", "<div style='height: 200px; background: #0f0'>entered</div>", """
window.onload = function () {
  var playing = document.getAnimations().length;
  setTimeout(function () { document.title = 'entered ' + playing + ' ' + document.getAnimations().length; }, 1500);
};""", head='<meta http-equiv="Page-Enter" content="revealTrans(Duration=0.8, Transition=6)">')
        book = self.make_book({"intro.htm": page("loading", "<a id='next' href='next.htm'>next</a>",
                                                 "window.onload = function () { location.href = 'next.htm'; };"),
                               "next.htm": entered})
        viewer = self.start_viewer(book)
        viewer.wait_for("caption", text="entered 1 0")


    def test_a_page_leaves_with_its_exit_transition(self):
        # The page left: red, with a blue block at its right edge, wiping
        # itself away to the right over four seconds; the next page green.
        left = page("loading", "<div style='position: absolute; right: 0; top: 0; width: 60px; height: 100%; background: #00f'></div>",
                    "window.onload = function () { setTimeout(function () { location.href = 'next.htm'; }, 300); };",
                    head='<meta http-equiv="Page-Exit" content="revealTrans(Duration=4, Transition=6)">'
                         '<style>body { background: #f00; }</style>')
        arrived = page("loading", "<p>arrived</p>", """
window.onload = function () {
  setTimeout(function () { document.title = 'playing ' + document.getAnimations().length + ' ' + innerWidth; }, 900);
  setTimeout(function () { document.title = 'played ' + document.getAnimations().length; }, 4800);
};""", head="<style>body { background: #0f0; }</style>")
        viewer = self.start_viewer(self.make_book({"intro.htm": left, "next.htm": arrived}))
        playing = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("playing "),
                                        what="the next page under the transition")
        _, animations, width = playing["text"].split()
        self.assertEqual(animations, "1", viewer.report())
        # The right of the window still shows the page left, its picture
        # and not a plain cover; then the next page alone.
        x, y, _, _ = viewer.page_geometry()
        point = (x + int(width) - 20, y + 100)
        shot = self.display.screenshot(f"{self.tmp}/leaving.png")
        red, green, blue = self.display.pixel(shot, *point)
        self.assertTrue(red <= 15 and green <= 15 and blue >= 240, f"{shot}\n{viewer.report()}")  # a JPEG's blue
        viewer.wait_for("caption", text="played 0")
        shot = self.display.wait_for_pixel(f"{self.tmp}/left.png", *point, (0, 255, 0))
        self.assertEqual(self.display.pixel(shot, *point), (0, 255, 0), f"{shot}\n{viewer.report()}")


    def test_a_site_exit_waits_for_the_window_to_leave_the_book(self):
        # The book is one site: going to another of its pages plays no
        # Site-Exit.
        left = page("loading", "<p>left</p>", "window.onload = function () { location.href = 'next.htm'; };",
                    head='<meta http-equiv="Site-Exit" content="blendTrans(Duration=3)">')
        arrived = page("loading", "<p>arrived</p>", """
window.onload = function () {
  setTimeout(function () { document.title = 'arrived ' + document.getAnimations().length; }, 900);
};""")
        viewer = self.start_viewer(self.make_book({"intro.htm": left, "next.htm": arrived}))
        viewer.wait_for("caption", text="arrived 0")


class DhtmlTest(CompatTestCase):

    HEAD = """<style>
body { width: 400px; }
#half { height: 10px; width: expression(document.body.clientWidth / 2 + 'px'); }
#inner { height: expression(this.parentNode.offsetHeight - 10); }
</style>"""
    BODY = """
<p id="p1">one</p><div id="outer" style="height: 50px"><div id="inner"></div></div>
<div id="half"></div><div id="placed" style="position: absolute; top: expression(20 + 5); left: 0">placed</div>
<div id="wrapme"><i>a</i><i>b</i></div><span id="source" title="merged" class="c" id2="x">source</span>
<textarea id="comment" onpropertychange="if (this.value.length > 10) this.value = this.value.substring(0, 10)"></textarea>
<input id="agree" type="checkbox"><div id="styled">styled</div><div id="chosen">chosen words</div>
<ul id="menu"><li id="home">home</li><li name="topic">one</li><li name="topic">two</li></ul>
"""

    def test_ies_dom_extras_property_change_and_expressions(self):
        self.run_checks("dhtml", [
            ("source-index-and-unique-id", """
                var p = document.getElementById('p1');
                return [p.sourceIndex === [].indexOf.call(document.getElementsByTagName('*'), p), p.uniqueID === p.uniqueID,
                        /^ms__id\\d+$/.test(p.uniqueID), p.uniqueID !== document.body.uniqueID,
                        document.createElement('b').sourceIndex];""", [True, True, True, True, -1]),
            ("apply-merge-insert", """
                var target = document.getElementById('wrapme'), outside = document.createElement('b'), inside = document.createElement('u');
                target.applyElement(outside);
                target.applyElement(inside, 'inside');
                var copy = document.createElement('span');
                copy.id = 'copy';
                copy.mergeAttributes(document.getElementById('source'));
                var after = document.createElement('em');
                target.insertAdjacentElement('afterEnd', after);
                return [target.parentNode.nodeName, target.firstChild.nodeName, target.firstChild.childNodes.length,
                        copy.id, copy.title, copy.className, target.nextSibling.nodeName];""",
             ["B", "U", 2, "copy", "merged", "c", "EM"]),
            # A menu script of the time walks its list by calling children;
            # the collection stays live and the same one, and reads as a
            # collection to the type tests libraries made.
            ("called-children", """
                var menu = document.all.menu, got = [];
                for (var i = 0; i < menu.children.length; i++) got.push(menu.children(i).innerText);
                got.push(menu.children('home').id, menu.children('topic').length, menu.children('topic', 1).innerText,
                         menu.children(7), menu.children === menu.children, menu.children instanceof HTMLCollection,
                         Object.prototype.toString.call(menu.children), typeof menu.children.call);
                menu.appendChild(document.createElement('li'));
                got.push(menu.children.length, [].slice.call(menu.children).length, Array.from(menu.children).length);
                return got;""", ["home", "one", "two", "home", 2, "two", None, True, True, "[object HTMLCollection]",
                                  "undefined", 4, 4, 4]),
            ("runtime-style", """
                var p = document.getElementById('p1'), got = [];
                p.style.color = 'blue';
                p.runtimeStyle.color = 'red';
                got.push(getComputedStyle(p).color, p.runtimeStyle.color, p.runtimeStyle.fontSize);
                p.style.color = 'green';
                got.push(getComputedStyle(p).color);
                p.runtimeStyle.color = '';
                got.push(getComputedStyle(p).color);
                return got;""", ["rgb(255, 0, 0)", "red", "", "rgb(255, 0, 0)", "rgb(0, 128, 0)"]),
            ("property-change", """
                var comment = document.getElementById('comment'), agree = document.getElementById('agree');
                var styled = document.getElementById('styled'), names = [];
                comment.value = 'a comment far longer than ten';
                agree.onpropertychange = function () { names.push(event.propertyName); };
                agree.click();
                agree.setAttribute('title', 'agree');
                styled.attachEvent('onpropertychange', function () { names.push(event.propertyName); });
                styled.style.backgroundColor = 'yellow';
                await new Promise(function (done) { setTimeout(done, 50); });
                return [comment.value, names];""", ["a comment ", ["checked", "title", "style.backgroundColor"]]),
            ("selection-text", """
                var range = document.createRange();
                range.selectNodeContents(document.getElementById('chosen'));
                getSelection().removeAllRanges();
                getSelection().addRange(range);
                return document.selection.createRange().text;""", "chosen words"),
            ("expressions", """
                var half = document.getElementById('half'), got = [half.offsetWidth, document.getElementById('inner').offsetHeight,
                                                                    document.getElementById('placed').offsetTop];
                document.body.style.width = '300px';
                document.getElementById('outer').style.height = '30px';
                await new Promise(function (done) { requestAnimationFrame(function () { setTimeout(done, 50); }); });
                got.push(half.offsetWidth, document.getElementById('inner').offsetHeight);
                half.style.width = '7px';
                document.body.style.width = '200px';
                await new Promise(function (done) { requestAnimationFrame(function () { setTimeout(done, 50); }); });
                got.push(half.offsetWidth);
                return got;""", [200, 40, 25, 150, 20, 7]),
        ], head=self.HEAD, body=self.BODY)

    # A form of the time where Enter moves to the next field as Tab does and
    # one field types capitals; a glossary popup shown by a word.
    FORM = """
function capitals() { var code = event.keyCode; if (code >= 97 && code <= 122) event.keyCode = code - 32; }
function report(text) { document.title = text; }
var glossary;
window.onload = function () {
  glossary = window.createPopup();
  var body = glossary.document.body;
  body.style.backgroundColor = '#ff00ff';
  body.innerHTML = '<b>word</b>: what it means';
  document.getElementById('first').focus();
  var word = document.getElementById('word').getBoundingClientRect();
  report('ready ' + Math.round(word.left + 5) + ' ' + Math.round(word.top + 5));
};
function showGlossary() {
  glossary.show(0, 20, 200, 60, document.getElementById('word'));
  var box = document.getElementById('word').getBoundingClientRect();
  report('shown ' + glossary.isOpen + ' ' + Math.round(box.left + 100) + ' ' + Math.round(box.top + 50));
}
"""
    FORM_BODY = """
<form onsubmit="report('submitted'); return false">
<input id="first" onkeydown="if (event.keyCode == 13) event.keyCode = 9"><input id="second" onkeypress="capitals()"
 onfocus="report('second focused')" onkeyup="report('second ' + this.value)"><input id="third">
</form>
<p><span id="word" onclick="showGlossary()">word</span></p>
<div id="elsewhere" style="height: 300px" onclick="report('closed ' + glossary.isOpen)">elsewhere</div>
"""

    def test_keys_written_by_handlers_and_a_popup(self):
        book = self.make_book({"intro.htm": page("loading", self.FORM_BODY, self.FORM)})
        viewer = self.start_viewer(book)
        ready = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("ready "),
                                      what="the form ready")
        viewer.key("Return")
        viewer.wait_for("caption", text="second focused")
        viewer.key("a", "b")
        viewer.wait_for("caption", text="second AB")
        self.assertNotIn("submitted", [e["text"] for e in viewer.events("caption")], viewer.report())
        # The popup shows by the word, above the page, and goes at a click
        # elsewhere.
        x, y, _, _ = viewer.page_geometry()
        viewer.click(*map(int, ready["text"].split()[1:]))
        shown = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("shown "),
                                      what="the popup shown")
        _, is_open, left, top = shown["text"].split()
        self.assertEqual(is_open, "true", viewer.report())
        magenta = (255, 0, 255)
        point = (x + int(left), y + int(top))
        shot = self.display.wait_for_pixel(f"{self.tmp}/popup.png", *point, magenta)
        self.assertEqual(self.display.pixel(shot, *point), magenta, f"{shot}\n{viewer.report()}")
        viewer.click(20, 300)
        viewer.wait_for("caption", text="closed false")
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
             # An alpha filter is drawn to a thousandth of opacity.
             [False, "0", "0.5", "0.999", "1", "", True]),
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


if __name__ == "__main__":
    unittest.main()
