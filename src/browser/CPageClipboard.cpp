/*
 * Serves a page's clipboard request in one step: a request with a "text" member writes, one
 * without it reads, and each failure gives none. The locker keeps the clipboard open until Answer
 * returns.
 */
#include "browser/CPageClipboard.h"

#include <wx/clipbrd.h>

#include <nlohmann/json.hpp>

std::optional<wxString> CPageClipboard::Answer(const nlohmann::json& asked)
{
    if (!asked.is_object())
        return std::nullopt;
    const wxClipboardLocker locker;
    if (!locker)
        return std::nullopt;
    if (asked.contains("text")) {
        if (!asked["text"].is_string())
            return std::nullopt;
        const wxString text = wxString::FromUTF8(asked["text"].get<std::string>());
        // The clipboard takes ownership of the new data object, so it must not be deleted here.
        if (!wxTheClipboard->SetData(new wxTextDataObject(text)))
            return std::nullopt;
        return wxString(wxS("set"));
    }
    wxTextDataObject data;
    if (!wxTheClipboard->IsSupported(data.GetFormat()) || !wxTheClipboard->GetData(data))
        return std::nullopt;
    return data.GetText();
}
