#pragma once

#include "platform/CAppendFile.h"

#include <wx/string.h>

#include <nlohmann/json.hpp>

// The viewer's trace: one JSON object per line, appended to a file and
// written at once, so book authors and tests see every event even when the
// process ends abruptly. Without a file, writing does nothing.
class CTrace {
public:
    static CTrace& Instance();

    // Opens `path` for appending. False when it cannot be opened.
    bool Open(const wxString& path);
    void Close();
    bool IsOpen() const { return m_file.IsOpen(); }

    // Writes `event`, which names its kind in "event", as one line.
    void Write(const nlohmann::ordered_json& event);

    CTrace(const CTrace&) = delete;
    CTrace& operator=(const CTrace&) = delete;

private:
    CTrace() = default;
    ~CTrace() = default;

    Quire::Viewer::CAppendFile m_file;
};

// The trace's strings are UTF-8.
inline std::string TraceText(const wxString& text)
{
    return text.utf8_string();
}
