/*
 * Turns script questions into modal boxes and their results into answers. `Run` handles the
 * engine's own dialog object and writes the answer back into it; `MessageBox` reads a JSON request
 * and returns the name of a button. Both block until the reader has answered, then write a
 * `script-dialog` event to the trace.
 */
#include "browser/CScriptDialog.h"

#include "trace/CTrace.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

bool CScriptDialog::Run(WebKitScriptDialog* dialog, wxWindow* owner, const wxString& caption)
{
    const wxString text = wxString::FromUTF8(webkit_script_dialog_get_message(dialog));
    nlohmann::ordered_json event = {{"event", "script-dialog"}, {"kind", nullptr}, {"text", TraceText(text)}};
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
        // Anything but OK, closing the box included, counts as a refusal.
        answered = box.ShowModal() == wxID_OK;
        webkit_script_dialog_confirm_set_confirmed(dialog, answered);
        event["kind"] = "confirm";
        break;
    }
    case WEBKIT_SCRIPT_DIALOG_PROMPT: {
        wxTextEntryDialog box(owner, text, caption,
                              wxString::FromUTF8(webkit_script_dialog_prompt_get_default_text(dialog)));
        // OK on an empty field gives the page an empty string, which a script can tell from the
        // null of a cancel.
        answered = box.ShowModal() == wxID_OK;
        // A cancelled prompt gives the page null.
        webkit_script_dialog_prompt_set_text(dialog, answered ? box.GetValue().utf8_string().c_str() : nullptr);
        event["kind"] = "prompt";
        event["value"] = answered ? nlohmann::ordered_json(TraceText(box.GetValue())) : nlohmann::ordered_json();
        break;
    }
    default:
        // Leaving a page is the engine's question.
        return false;
    }
    event["answer"] = answered ? "ok" : "cancel";
    CTrace::Instance().Write(event);
    return true;
}

namespace {

long IconStyle(const std::string& icon)
{
    if (icon == "error")
        return wxICON_ERROR;
    if (icon == "question")
        return wxICON_QUESTION;
    if (icon == "warning")
        return wxICON_WARNING;
    if (icon == "information")
        return wxICON_INFORMATION;
    return wxICON_NONE;
}

} // namespace

wxString CScriptDialog::MessageBox(const wxString& request, wxWindow* owner, const wxString& caption)
{
    // With exceptions off, malformed text yields a value that is not an object. The checks below
    // then lead to an empty box with a single OK and the given caption.
    const nlohmann::json asked = nlohmann::json::parse(request.utf8_string(), nullptr, false);
    std::vector<std::string> buttons;
    if (asked.is_object() && asked.contains("buttons") && asked["buttons"].is_array())
        for (const auto& button : asked["buttons"])
            if (button.is_string())
                buttons.push_back(button.get<std::string>());
    // The box has room for three buttons at most; a list that is empty or longer is replaced as a
    // whole.
    if (buttons.empty() || buttons.size() > 3)
        buttons = {"ok"};
    const auto text = [&](const char* key) {
        return asked.is_object() && asked.contains(key) && asked[key].is_string()
                   ? wxString::FromUTF8(asked[key].get<std::string>())
                   : wxString();
    };
    const wxString title = text("title");
    // An index counted from 0: with "yes" and "no", 1 makes No the default; with three buttons, 2
    // makes the last one the default.
    const int defaultButton = asked.is_object() && asked.contains("defaultButton") && asked["defaultButton"].is_number()
                                  ? asked["defaultButton"].get<int>()
                                  : 0;
    // The engine's boxes have OK, OK and Cancel, Yes and No, or the three;
    // IE's other sets take their places with their own labels.
    const bool three = buttons.size() == 3;
    // Three buttons take the Yes, No and Cancel places whatever their names, so the labels set
    // below and the answers read at the end go by position.
    const bool yesNo = three || buttons[0] == "yes";
    long style = IconStyle(text("icon").utf8_string());
    if (buttons.size() == 1)
        style |= wxOK;
    else if (yesNo)
        style |= wxYES_NO | (three ? wxCANCEL : 0) | (defaultButton == 1 ? wxNO_DEFAULT : 0)
                 | (defaultButton == 2 ? wxCANCEL_DEFAULT : 0);
    else
        style |= wxOK | wxCANCEL | (defaultButton >= 1 ? wxCANCEL_DEFAULT : 0);
    wxMessageDialog box(owner, text("text"), title.empty() ? caption : title, style);
    if (buttons == std::vector<std::string>{"abort", "retry", "ignore"})
        box.SetYesNoCancelLabels(_("&Abort"), _("&Retry"), _("&Ignore"));
    else if (buttons == std::vector<std::string>{"retry", "cancel"})
        box.SetOKCancelLabels(_("&Retry"), wxID_CANCEL);
    std::string answer;
    // For "abort", "retry" and "ignore", Yes gives "abort", No gives "retry" and Cancel gives
    // "ignore". For "retry" and "cancel", OK gives the first and Cancel the last. With a single
    // button each outcome gives that button, as the first is also the last.
    switch (box.ShowModal()) {
    case wxID_OK:
    case wxID_YES: answer = buttons[0]; break;
    case wxID_NO: answer = buttons[1]; break;
    default: answer = buttons.back(); break;
    }
    CTrace::Instance().Write(
        {{"event", "script-dialog"}, {"kind", "msgbox"}, {"text", TraceText(text("text"))}, {"answer", answer}});
    return wxString::FromUTF8(answer);
}
