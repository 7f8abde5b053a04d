"""IE's components in book pages: VBScript blocks, their Subs bound to the
elements' events, MsgBox with IE's buttons and InputBox through the viewer's
dialogs, calls between VBScript and JavaScript, On Error Resume Next; DHTML
behaviours from the book's .htc files (a rollover, striped rows, a dragged
piece); data binding of a paged table to a text file of the book through the
Tabular Data Control and of a span and a field to an XML island."""

import os
import unittest

from viewer_harness import ViewerTestCase

# A quiz page as the authoring tools of the time wrote one: VBScript first
# (so its event attributes are VBScript too), upper-case markup, comments
# hiding the script from old browsers.
VBSCRIPT_PAGE = """<HTML>
<HEAD>
<TITLE>loading</TITLE>
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=utf-8">
<SCRIPT LANGUAGE="VBScript">
<!--
Option Explicit
Dim Total, Results
Total = 0
Results = ""

Document.Write "<P ID=written>written by VBScript</P>"

Function Twice(n)
  Twice = n * 2
End Function

Sub Note(text)
  Results = Results & text & ";"
End Sub

Sub cmdAdd_OnClick
  Dim answer
  Total = Total + CInt(Document.frmQuiz.txtScore.Value)
  answer = MsgBox("Add " & Total & " points?", vbYesNo + vbQuestion, "Quiz")
  If answer = vbYes Then
    lblTotal.innerText = "Total " & Total
  Else
    lblTotal.innerText = "kept"
  End If
  Document.Title = "added " & answer & " " & lblTotal.innerText
End Sub

Sub cmdAsk_OnClick
  Dim name
  name = InputBox("Your name?", "Quiz", "reader")
  If MsgBox("Save " & name & "?", vbOKCancel + vbDefaultButton2) = vbCancel Then
    Document.Title = "not saved " & UCase(name)
  Else
    Document.Title = "saved " & UCase(name)
  End If
End Sub

Sub Window_OnLoad
  Dim shell, i, words
  On Error Resume Next
  Set shell = CreateObject("WScript.Shell")
  Note "shell " & (Err.Number <> 0) & " " & IsObject(shell)
  Err.Clear
  Note "js " & jsSquare(4) & " " & JsJoin(Array("a", "b"))
  words = Split("one two three")
  For i = UBound(words) To 0 Step -1
    Note words(i)
  Next
  Note "written " & (Not Document.getElementById("written") Is Nothing)
  Note "date " & Year(DateSerial(2003, 1, 31)) & "-" & Month(#2003-01-31#)
  Note Greeting("kim")
  cmdReset.click
  lnkMore.click
  cmdInline.click
  Document.Title = "vbscript " & Results & jsCheck()
End Sub
-->
</SCRIPT>
<SCRIPT LANGUAGE="JavaScript">
<!--
function jsSquare(n) { return n * n; }
function JsJoin(list) { return list.join("+"); }
function jsCheck() { return "from js " + Twice(21) + " " + Total; }
document.onkeydown = function (e) {
  var button = {a: "cmdAdd", k: "cmdAsk"}[e.key];
  if (button) setTimeout(function () { document.getElementById(button).click(); }, 0);
};
//-->
</SCRIPT>
<SCRIPT LANGUAGE="VBScript" SRC="scripts/quiz.vbs"></SCRIPT>
<SCRIPT FOR="cmdReset" EVENT="onclick" LANGUAGE="VBScript">
  Note "reset " & Me.id
</SCRIPT>
</HEAD>
<BODY>
<FORM NAME="frmQuiz">
<INPUT TYPE="text" NAME="txtScore" VALUE="10">
<INPUT TYPE="button" ID="cmdAdd" VALUE="Add">
<INPUT TYPE="button" ID="cmdAsk" VALUE="Ask">
<INPUT TYPE="button" ID="cmdReset" VALUE="Reset">
<INPUT TYPE="button" ID="cmdInline" VALUE="Inline" ONCLICK="Note &quot;inline&quot;">
</FORM>
<SPAN ID="lblTotal"></SPAN>
<A ID="lnkMore" HREF="vbscript:Note(&quot;link&quot;)">more</A>
</BODY>
</HTML>
"""

QUIZ_VBS = '''' A file of the book's VBScript, in its code page.
Function Greeting(name)
  Greeting = "안녕 " & UCase(name)
End Function
'''.encode("euc-kr")

LOADED = ("vbscript shell True False;js 16 a+b;three;two;one;written True;date 2003-1;안녕 KIM;"
          "reset cmdReset;link;inline;from js 42 0")


class VbScriptTest(ViewerTestCase):

    def press(self, viewer, key, *answers):
        """Presses `key` on the page and answers each box it shows, captioned
        as given, with its keys: the dialogs traced and the caption after."""
        caption_mark = viewer.mark()
        viewer.key(key)
        events = []
        for caption, keys in answers:
            mark = viewer.mark()
            box = viewer.wait_message_box(caption=caption)
            viewer.key(*keys, window=box)
            events.append(viewer.wait_for("script-dialog", after=mark))
        caption = viewer.wait_for_event(
            lambda e: e["event"] == "caption" and e["text"].split(" ")[0] in ("added", "saved", "not"),
            after=caption_mark)
        return events, caption["text"]

    def test_a_vbscript_page_runs_with_its_buttons_boxes_and_javascript(self):
        book = self.make_book({"intro.htm": VBSCRIPT_PAGE, "scripts/quiz.vbs": QUIZ_VBS})
        # The book's code page reads its VBScript file.
        viewer = self.start_viewer(book, "--encoding", "949")
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("vbscript "),
                                        what="the page's VBScript at load")
        self.assertEqual(caption["text"], LOADED, viewer.report())

        # A Sub named for the button and its event; MsgBox with Yes and No,
        # captioned as the page asked.
        events, caption = self.press(viewer, "a", ("Quiz", ("Return",)))
        self.assertEqual(events[0], {"event": "script-dialog", "kind": "msgbox", "text": "Add 10 points?",
                                     "answer": "yes"}, viewer.report())
        self.assertEqual(caption, "added 6 Total 10")
        events, caption = self.press(viewer, "a", ("Quiz", ("Escape",)))
        self.assertEqual(events[0]["answer"], "no", viewer.report())
        self.assertEqual(caption, "added 7 kept")

        # InputBox through the prompt; OK and Cancel with Cancel the default.
        events, caption = self.press(viewer, "k", (None, ("ctrl+a", "k", "i", "m", "Return")), (None, ("Return",)))
        self.assertEqual([e["kind"] for e in events], ["prompt", "msgbox"], viewer.report())
        self.assertEqual(events[0]["value"], "kim")
        self.assertEqual(events[1], {"event": "script-dialog", "kind": "msgbox", "text": "Save kim?",
                                     "answer": "cancel"}, viewer.report())
        self.assertEqual(caption, "not saved KIM")
        viewer.close_by_window_manager()
        self.assertExitsCleanly(viewer)


# Behaviours as IE's DHTML samples wrote them: a rollover with a property
# the element may set, a table that stripes its rows and marks the one under
# the mouse, a piece dragged with the mouse that tells where it was dropped.
HILITE_HTC = """<PUBLIC:COMPONENT>
<PUBLIC:PROPERTY NAME="hiliteColor" VALUE="#ffff00" />
<PUBLIC:ATTACH EVENT="onmouseover" ONEVENT="Hilite()" />
<PUBLIC:ATTACH EVENT="onmouseout" ONEVENT="Restore()" />
<SCRIPT LANGUAGE="JScript">
var normalColor;
function Hilite() {
  if (event.srcElement == element) {
    normalColor = runtimeStyle.backgroundColor;
    runtimeStyle.backgroundColor = hiliteColor;
  }
}
function Restore() {
  if (event.srcElement == element) runtimeStyle.backgroundColor = normalColor;
}
</SCRIPT>
</PUBLIC:COMPONENT>
"""

STRIPE_HTC = """<PUBLIC:COMPONENT>
<PUBLIC:PROPERTY NAME="evenColor" VALUE="#ff0000" />
<PUBLIC:METHOD NAME="restripe" />
<PUBLIC:ATTACH EVENT="oncontentready" ONEVENT="restripe()" />
<PUBLIC:ATTACH EVENT="onmouseover" ONEVENT="mark(true)" />
<PUBLIC:ATTACH EVENT="onmouseout" ONEVENT="mark(false)" />
<SCRIPT LANGUAGE="JScript">
function colourOf(row) { return row.rowIndex % 2 ? evenColor : "#ffffff"; }
function restripe() {
  for (var i = 0; i < rows.length; i++) rows[i].style.backgroundColor = colourOf(rows[i]);
}
function mark(over) {
  var row = event.srcElement;
  while (row && row.tagName != "TR") row = row.parentElement;
  if (row) row.style.backgroundColor = over ? "#00ffff" : colourOf(row);
}
</SCRIPT>
</PUBLIC:COMPONENT>
"""

MOVABLE_HTC = """<PUBLIC:COMPONENT>
<PUBLIC:ATTACH EVENT="onmousedown" ONEVENT="dragStart()" />
<PUBLIC:ATTACH EVENT="onmousemove" ONEVENT="dragMove()" />
<PUBLIC:ATTACH EVENT="onmouseup" HANDLER="dragEnd" />
<PUBLIC:EVENT NAME="ondragdone" ID="dragDone" />
<SCRIPT LANGUAGE="JScript">
var offsetX, offsetY, dragging = false;
function dragStart() {
  dragging = true;
  offsetX = event.clientX - style.pixelLeft;
  offsetY = event.clientY - style.pixelTop;
  setCapture();
}
function dragMove() {
  if (!dragging) return;
  style.pixelLeft = event.clientX - offsetX;
  style.pixelTop = event.clientY - offsetY;
}
function dragEnd() {
  if (!dragging) return;
  dragging = false;
  releaseCapture();
  var done = createEventObject();
  done.left = style.pixelLeft;
  dragDone.fire(done);
}
</SCRIPT>
</PUBLIC:COMPONENT>
"""

BEHAVIORS_PAGE = """<HTML>
<HEAD>
<TITLE>loading</TITLE>
<STYLE>
.hilite { behavior: url(htc/hilite.htc) }
TABLE.striped { behavior: url(htc/stripe.htc) }
</STYLE>
<SCRIPT LANGUAGE="JavaScript">
function ready() {
  var table = document.getElementById("words");
  document.title = "behaviors " + [document.getElementById("box").hiliteColor, table.evenColor,
                                  typeof table.restripe, table.rows[1].style.backgroundColor].join(" ").replace(/#/g, "");
}
</SCRIPT>
</HEAD>
<BODY STYLE="margin: 0" ONLOAD="ready()">
<DIV ID="box" CLASS="hilite" hiliteColor="#00ff00"
     STYLE="position: absolute; left: 0; top: 0; width: 200px; height: 100px; background-color: #0000ff"></DIV>
<TABLE ID="words" CLASS="striped" CELLSPACING="0" CELLPADDING="0"
       STYLE="position: absolute; left: 0; top: 150px; width: 300px">
<TR STYLE="height: 40px"><TD>apple</TD></TR>
<TR STYLE="height: 40px"><TD>banana</TD></TR>
<TR STYLE="height: 40px"><TD>cherry</TD></TR>
</TABLE>
<DIV ID="piece" STYLE="behavior: url(htc/movable.htc); position: absolute; left: 400px; top: 0; width: 80px;
     height: 80px; background-color: #ff8800" ONDRAGDONE="document.title = 'dropped at ' + event.left"></DIV>
</BODY>
</HTML>
"""

BLUE, GREEN, RED, WHITE, CYAN, ORANGE = (0, 0, 255), (0, 255, 0), (255, 0, 0), (255, 255, 255), (0, 255, 255), \
    (255, 136, 0)


class BehaviorsTest(ViewerTestCase):

    def test_rollover_striped_rows_and_dragged_piece_from_htc_files(self):
        book = self.make_book({"intro.htm": BEHAVIORS_PAGE, "htc/hilite.htc": HILITE_HTC,
                               "htc/stripe.htc": STRIPE_HTC, "htc/movable.htc": MOVABLE_HTC})
        viewer = self.start_viewer(book)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("behaviors "),
                                        what="the behaviours attached")
        # (The viewer's caption leaves out titles with a "#".) The element's
        # attribute sets the component's property; a property
        # the script does not declare keeps its value; the method is the
        # element's; the rows were striped as the table's content was ready.
        self.assertEqual(caption["text"], "behaviors 00ff00 ff0000 function rgb(255, 0, 0)", viewer.report())

        left, top, _, _ = viewer.page_geometry()

        def move(x, y):
            self.display.xdotool(*viewer.at(x, y))

        def expect(name, x, y, colour):
            shot = self.display.wait_for_pixel(os.path.join(self.tmp, name + ".png"), left + x, top + y, colour)
            self.assertEqual(self.display.pixel(shot, left + x, top + y), colour, f"{name}: {shot}\n{viewer.report()}")

        viewer.activate()
        move(700, 500)
        expect("box", 100, 50, BLUE)
        expect("stripes", 250, 150 + 60, RED)
        expect("first-row", 250, 150 + 20, WHITE)
        move(100, 50)
        expect("rollover", 100, 50, GREEN)
        move(250, 150 + 20)
        expect("row-marked", 250, 150 + 20, CYAN)
        expect("rollover-restored", 100, 50, BLUE)
        move(700, 500)
        expect("row-restored", 250, 150 + 20, WHITE)

        mark = viewer.mark()
        self.display.xdotool(*viewer.at(440, 40), "mousedown", "1", *viewer.at(500, 120), *viewer.at(540, 240),
                             "mouseup", "1")
        dropped = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("dropped "),
                                        after=mark, what="the piece dropped")
        self.assertEqual(dropped["text"], "dropped at 500", viewer.report())
        expect("piece-moved", 540, 240, ORANGE)
        viewer.close_by_window_manager()
        self.assertExitsCleanly(viewer)


# A word list read through the Tabular Data Control from a text file in the
# Korean code page, shown two words a page; a quiz from an XML island, its
# question and answer bound to a span and a field.
BINDING_PAGE = """<HTML>
<HEAD>
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=utf-8">
<TITLE>loading</TITLE>
<SCRIPT LANGUAGE="JavaScript">
function rowsText() {
  var body = document.getElementById("words").tBodies[0], texts = [];
  for (var i = 0; i < body.rows.length; i++) texts.push(body.rows[i].innerText.replace(/\\s+/g, " "));
  return texts.join("/");
}
function report() {
  var parts = [rowsText()];
  document.all.words.nextPage();
  parts.push(rowsText());
  var rs = quiz.recordset;
  parts.push(question.innerText + "=" + answer.value);
  rs.moveNext();
  parts.push(question.innerText + "=" + answer.value + " " + rs.AbsolutePosition + "/" + rs.RecordCount);
  answer.value = "10";
  answer.fireEvent ? answer.fireEvent("onchange") : answer.dispatchEvent(new Event("change"));
  parts.push(rs.fields("answer").value + " " + wordList.recordset.fields("meaning").value);
  document.title = "bound " + parts.join(" | ");
}
</SCRIPT>
</HEAD>
<BODY>
<OBJECT ID="wordList" CLASSID="clsid:333C7BC4-460F-11D0-BC04-0080C7055A83" WIDTH="0" HEIGHT="0"
        ONDATASETCOMPLETE="report()">
  <PARAM NAME="DataURL" VALUE="data/words.txt">
  <PARAM NAME="UseHeader" VALUE="True">
  <PARAM NAME="FieldDelim" VALUE=",">
  <PARAM NAME="TextQualifier" VALUE='"'>
  <PARAM NAME="CharSet" VALUE="euc-kr">
</OBJECT>
<TABLE ID="words" DATASRC="#wordList" DATAPAGESIZE="2" BORDER="1">
<THEAD><TR><TH>word</TH><TH>meaning</TH></TR></THEAD>
<TBODY><TR><TD><SPAN DATAFLD="word"></SPAN></TD><TD><SPAN DATAFLD="meaning"></SPAN></TD></TR></TBODY>
</TABLE>
<XML ID="quiz">
<quiz>
  <question><text>2 + 2</text><answer>4</answer></question>
  <question><text>3 x 3</text><answer>9</answer></question>
</quiz>
</XML>
<P><SPAN ID="question" DATASRC="#quiz" DATAFLD="text"></SPAN>
<INPUT ID="answer" DATASRC="#quiz" DATAFLD="answer"></P>
</BODY>
</HTML>
"""

WORDS = 'word,meaning\r\napple,사과\r\n"banana, ripe",바나나\r\ncherry,체리\r\n'.encode("euc-kr")


class DataBindingTest(ViewerTestCase):

    def test_a_paged_table_and_fields_bound_to_a_text_file_and_an_island(self):
        book = self.make_book({"intro.htm": BINDING_PAGE, "data/words.txt": WORDS})
        viewer = self.start_viewer(book)
        caption = viewer.wait_for_event(lambda e: e["event"] == "caption" and e["text"].startswith("bound "),
                                        what="the bound page's report")
        self.assertEqual(caption["text"], "bound apple 사과/banana, ripe 바나나 | cherry 체리 | 2 + 2=4 | "
                                          "3 x 3=9 2/2 | 10 사과", viewer.report())
        viewer.close_by_window_manager()
        self.assertExitsCleanly(viewer)


if __name__ == "__main__":
    unittest.main()
