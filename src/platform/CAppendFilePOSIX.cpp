/*
 * Keeps one descriptor, -1 when closed, and turns errno into text as soon as a call fails, before
 * another can change it.
 */
#include "platform/CAppendFile.h"

#include "platform/WriteAll.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Quire::Viewer {

CAppendFile::~CAppendFile()
{
    Close();
}

bool CAppendFile::Open(const wxString& path)
{
    Close();
    // O_APPEND makes the system place each write at the file's current end, even when another
    // process has added to it since.
    m_nDescriptor = ::open(path.utf8_string().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (m_nDescriptor < 0)
        m_strError = std::generic_category().message(errno);
    return m_nDescriptor >= 0;
}

void CAppendFile::Close()
{
    if (m_nDescriptor >= 0)
        ::close(m_nDescriptor);
    // Makes a second Close, such as the destructor's, do nothing.
    m_nDescriptor = -1;
}

bool CAppendFile::Append(const std::string& record)
{
    if (m_nDescriptor < 0) {
        m_strError = std::generic_category().message(EBADF);
        return false;
    }
    if (WriteAll(m_nDescriptor, record))
        return true;
    m_strError = std::generic_category().message(errno);
    return false;
}

} // namespace Quire::Viewer
