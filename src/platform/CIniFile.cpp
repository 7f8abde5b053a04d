/*
 * Scans an INI text line by line, tracking whether the last header seen names the wanted section,
 * and returns the trimmed text after the first "=" of the first matching key. A section that
 * appears twice is searched both times.
 */
#include "platform/CIniFile.h"

namespace Quire::Viewer {

namespace {

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

std::optional<std::string> CIniFile::Find(std::istream& text, const wxString& section, const wxString& name)
{
    std::string line;
    bool inSection = false;
    for (bool first = true; std::getline(text, line); first = false) {
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        // Both brackets must be there, so the line has at least two characters and size() - 2
        // cannot wrap.
        if (line.front() == '[' && line.back() == ']') {
            const wxString header = wxString::FromUTF8(Trim(line.substr(1, line.size() - 2)));
            inSection = header.CmpNoCase(section) == 0;
            continue;
        }
        const size_t equals = line.find('=');
        if (!inSection || equals == std::string::npos)
            continue;
        // Quotes and trailing comments stay in the value: "a = b=c ; d" gives "b=c ; d".
        if (wxString::FromUTF8(Trim(line.substr(0, equals))).CmpNoCase(name) == 0)
            return Trim(line.substr(equals + 1));
    }
    return std::nullopt;
}

} // namespace Quire::Viewer
