#pragma once

#include <wx/string.h>

class wxWindow;

typedef struct _WebKitScriptDialog WebKitScriptDialog;

// A book page's alert, confirm or prompt, shown as the viewer's own message
// box: captioned with the book name, modal to the window whose page asked,
// Enter answers and Escape cancels. The engine's own overlay would show the
// viewer's internal address as its title.
class CScriptDialog {
public:
    // Shows `dialog` over `owner` and gives the engine the reader's answer.
    // False for a dialog kind the viewer leaves to the engine.
    static bool Run(WebKitScriptDialog* dialog, wxWindow* owner, const wxString& caption);

    // A VBScript MsgBox, with the buttons IE gave it: `request` is
    // {"text", "title" (null: the caption), "buttons": ["yes", "no", ...],
    // "icon": "error" | "question" | "warning" | "information" | "",
    // "defaultButton": its index}. The answer is the button chosen ("yes"...).
    static wxString MessageBox(const wxString& request, wxWindow* owner, const wxString& caption);
};
