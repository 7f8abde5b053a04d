#pragma once

#include <wx/string.h>

#include <nlohmann/json.hpp>

#include <string>

// A file of the book's data folder in which the viewer keeps, as JSON, what
// the book's pages saved (cookies, userData). A file that is there but
// cannot be read is left as it is: from then on nothing is written to it,
// and what the pages save lasts the reading.
class CKeptFile {
public:
    // `path` absolute; empty: nothing is kept. `what` names the content in
    // the texts that say what went wrong.
    CKeptFile(const wxString& path, const std::string& what);

    // What the file keeps: null when it is not there yet. False, with why,
    // when it is there but cannot be read.
    bool Read(nlohmann::json& kept, std::string& failure);

    // Replaces the file's content, whole or not at all; true when nothing
    // is kept. False, with why, when it could not be written.
    bool Write(const nlohmann::json& kept, std::string& failure) const;

private:
    wxString m_strPath;
    bool m_bKeeps;
    std::string m_strWhat;
};
