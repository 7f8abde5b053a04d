/*
 * Shows a page's script dialog as a modal box, hands the answer to the engine and writes one trace
 * event. The boxes block, so the answer is set on the dialog before Run returns.
 */
#include "browser/CScriptDialog.h"

#include "trace/CTrace.h"

#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include <webkit2/webkit2.h>

bool CScriptDialog::Run(WebKitScriptDialog* dialog, wxWindow* owner, const wxString& caption)
{
    const wxString text = wxString::FromUTF8(webkit_script_dialog_get_message(dialog));
    // "kind" is null for now to hold its place: ordered_json keeps the order of insertion, so the
    // later value stays ahead of "text".
    nlohmann::ordered_json event = {{"event", "script-dialog"}, {"kind", nullptr}, {"text", TraceText(text)}};
    // An alert offers no choice, so it keeps this value and is traced as "ok".
    bool answered = true;
    switch (webkit_script_dialog_get_dialog_type(dialog)) {
    case WEBKIT_SCRIPT_DIALOG_ALERT: {
        wxMessageDialog box(owner, text, caption, wxOK | wxICON_EXCLAMATION);
        box.ShowModal();
        event["kind"] = "alert";
        break;
    }
    case WEBKIT_SCRIPT_DIALOG_CONFIRM: {
        wxMessageDialog box(owner, text, caption, wxOK | wxCANCEL | wxICON_QUESTION);
        answered = box.ShowModal() == wxID_OK;
        webkit_script_dialog_confirm_set_confirmed(dialog, answered);
        event["kind"] = "confirm";
        break;
    }
    case WEBKIT_SCRIPT_DIALOG_PROMPT: {
        wxTextEntryDialog box(owner, text, caption,
                              wxString::FromUTF8(webkit_script_dialog_prompt_get_default_text(dialog)));
        // OK on an empty field passes an empty string, which the page can tell from a cancel.
        answered = box.ShowModal() == wxID_OK;
        // A cancelled prompt gives the page null.
        webkit_script_dialog_prompt_set_text(dialog, answered ? box.GetValue().utf8_string().c_str() : nullptr);
        event["kind"] = "prompt";
        event["value"] = answered ? nlohmann::ordered_json(TraceText(box.GetValue())) : nlohmann::ordered_json();
        break;
    }
    // Returning here also skips the trace event.
    default:
        // Leaving a page is the engine's question.
        return false;
    }
    event["answer"] = answered ? "ok" : "cancel";
    CTrace::Instance().Write(event);
    return true;
}
