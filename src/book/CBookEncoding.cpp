#include "book/CBookEncoding.h"

#include "platform/CPrivateFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>

const char CBookEncoding::FILE_NAME[] = "encoding";

wxString CBookEncoding::Load() const
{
    std::ifstream file((m_strDataFolder + wxS("/") + FILE_NAME).utf8_string());
    std::string line;
    if (!file || !std::getline(file, line))
        return wxString();
    // A name, nothing else: the file is the viewer's own, but a name with
    // anything but letters, digits and dashes is not one it wrote.
    for (const char c : line) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return wxString();
    }
    return wxString::FromUTF8(line);
}

bool CBookEncoding::Save(const wxString& name) const
{
    if (name.empty()) {
        const std::string path = (m_strDataFolder + wxS("/") + FILE_NAME).utf8_string();
        return std::remove(path.c_str()) == 0 || errno == ENOENT;
    }
    return Quire::Viewer::CPrivateFile::Write(m_strDataFolder, wxString::FromUTF8(FILE_NAME),
                                              name.utf8_string() + "\n");
}
