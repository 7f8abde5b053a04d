#pragma once

#include "platform/CAppendFile.h"

#include <wx/string.h>

#include <nlohmann/json.hpp>

// The viewer's trace: one JSON object per line, appended to a file and
// written at once, so book authors and tests see every event even when the
// process ends abruptly. Without a file, writing does nothing. A write that
// the system refuses ends the trace with one line on standard error.
class CTrace {
public:
    static CTrace& Instance();

    // Opens `path` for appending. False when it cannot be opened; Failure()
    // then says why.
    bool Open(const wxString& path);

    // The last failure to open or write: the file and the system's reason.
    std::string Failure() const;
    void Close();
    bool IsOpen() const { return m_file.IsOpen(); }
    // The file the trace is appended to; empty when none was opened.
    const wxString& Path() const { return m_strPath; }

    // Writes `event`, which names its kind in "event", as one line.
    void Write(const nlohmann::ordered_json& event);

    CTrace(const CTrace&) = delete;
    CTrace& operator=(const CTrace&) = delete;

private:
    CTrace() = default;
    ~CTrace() = default;

    Quire::Viewer::CAppendFile m_file;
    wxString m_strPath;
};

// The trace's strings are UTF-8.
inline std::string TraceText(const wxString& text)
{
    return text.utf8_string();
}
