#pragma once

#include <wx/string.h>

#include <string>

namespace Quire::Viewer {

// A file that records are appended to, each in one write and none kept in a
// buffer, so every record is in the file even when the process ends at once.
class CAppendFile {
public:
    CAppendFile() = default;
    ~CAppendFile();
    CAppendFile(const CAppendFile&) = delete;
    CAppendFile& operator=(const CAppendFile&) = delete;

    // Opens `path`, creating it. False when it cannot be opened.
    bool Open(const wxString& path);
    void Close();
    bool IsOpen() const { return m_nDescriptor >= 0; }

    // Appends `record` whole; false when the system refused it.
    bool Append(const std::string& record);

    // The system's reason for the last failed Open or Append, in its words.
    const std::string& Error() const { return m_strError; }

private:
    int m_nDescriptor = -1;
    std::string m_strError;
};

} // namespace Quire::Viewer
