#include "shell/CTrace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

CTrace& CTrace::Instance()
{
    static CTrace trace;
    return trace;
}

CTrace::~CTrace()
{
    Close();
}

bool CTrace::Open(const wxString& path)
{
    Close();
    m_fd = ::open(path.utf8_string().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    return m_fd >= 0;
}

void CTrace::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void CTrace::Write(const nlohmann::ordered_json& event)
{
    if (m_fd < 0)
        return;
    // One write per line: the line reaches the file whole, and nothing waits
    // in a buffer when the process ends with _exit.
    const std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(m_fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        written += static_cast<size_t>(n);
    }
}
