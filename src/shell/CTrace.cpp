#include "shell/CTrace.h"

CTrace& CTrace::Instance()
{
    static CTrace trace;
    return trace;
}

bool CTrace::Open(const wxString& path)
{
    return m_file.Open(path);
}

void CTrace::Close()
{
    m_file.Close();
}

void CTrace::Write(const nlohmann::ordered_json& event)
{
    if (!m_file.IsOpen())
        return;
    // One write per line: the line reaches the file whole, and nothing waits
    // in a buffer when the process ends with _exit.
    m_file.Append(event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}
