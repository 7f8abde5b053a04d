#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>
#include <utility>

namespace Quire::Viewer {

// The record keys. Constant for the whole run.
extern const wxString REQUEST_KEY_URL;
extern const wxString REQUEST_KEY_QUERY;
extern const wxString REQUEST_KEY_CMD;
extern const wxString REQUEST_KEY_PARAMS;

// The parsed form of one navigation text: a dictionary of text fields read
// through accessors. An absent key reads as empty text.
class CRequest {
public:
    CRequest() = default;
    virtual ~CRequest();

    // Setters copy the text, or take it over when given a temporary.
    void SetUrl(const wxString& value) { Set(REQUEST_KEY_URL, wxString(value)); }
    void SetUrl(wxString&& value) { Set(REQUEST_KEY_URL, std::move(value)); }
    const wxString& GetUrl() const { return Get(REQUEST_KEY_URL); }
    void SetQuery(const wxString& value) { Set(REQUEST_KEY_QUERY, wxString(value)); }
    void SetQuery(wxString&& value) { Set(REQUEST_KEY_QUERY, std::move(value)); }
    const wxString& GetQuery() const { return Get(REQUEST_KEY_QUERY); }
    void SetCmd(const wxString& value) { Set(REQUEST_KEY_CMD, wxString(value)); }
    void SetCmd(wxString&& value) { Set(REQUEST_KEY_CMD, std::move(value)); }
    const wxString& GetCmd() const { return Get(REQUEST_KEY_CMD); }
    void SetParams(const wxString& value) { Set(REQUEST_KEY_PARAMS, wxString(value)); }
    void SetParams(wxString&& value) { Set(REQUEST_KEY_PARAMS, std::move(value)); }

    // Empties `params`, then fills it with the parameter text cut at every
    // "#", empty pieces kept. False, with `params` empty, when there is no
    // parameter text or it is empty.
    bool GetParams(wxArrayString& params) const;

    // The first parameter joined to `baseFolder`: a leading "../" or
    // "../../" moves up, "\" in the parameter becomes "/", "%20" a blank.
    // Never fails and never returns empty text.
    wxString GetPath(const wxString& baseFolder) const;

    // The record as stored, for tools that show it whole.
    bool Has(const wxString& key) const { return m_fields.count(key) != 0; }
    const wxString& Get(const wxString& key) const;

private:
    // wxString has no move operations: a swap hands the text over without
    // copying it, which matters for long navigation texts.
    void Set(const wxString& key, wxString&& value) { m_fields[key].swap(value); }

    std::map<wxString, wxString> m_fields;
};

} // namespace Quire::Viewer
