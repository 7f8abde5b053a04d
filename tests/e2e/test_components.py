"""IE's components in book pages: VBScript blocks, their Subs bound to the
elements' events, MsgBox with IE's buttons and InputBox through the viewer's
dialogs, calls between VBScript and JavaScript, On Error Resume Next."""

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

LOADED = ("vbscript shell True False;js 16 a+b;three;two;one;written True;date 2003-1;"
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
        book = self.make_book({"intro.htm": VBSCRIPT_PAGE})
        viewer = self.start_viewer(book)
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


if __name__ == "__main__":
    unittest.main()
