#include "trace/CTrace.h"

#include <wx/intl.h>

#include <iostream>

CTrace& CTrace::Instance()
{
    static CTrace trace;
    return trace;
}

bool CTrace::Open(const wxString& path)
{
    m_strPath = path;
    return m_file.Open(path);
}

std::string CTrace::Failure() const
{
    return wxString::Format(_("cannot write the trace to %s: %s"), m_strPath, wxString::FromUTF8(m_file.Error()))
        .utf8_string();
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
    if (m_file.Append(event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n"))
        return;
    // A trace with holes would mislead whoever reads it: say why it stops.
    std::cerr << "quire-viewer: " << Failure() << '\n';
    Close();
}
