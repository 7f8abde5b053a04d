#pragma once

#include <wx/string.h>

#include <unordered_map>
#include <vector>

namespace Quire::Viewer {

// The desktop's content types of the explorer's items and their
// descriptions. A file's type is told from its name alone: reading every
// file of a large folder would keep the explorer from opening.
class CFileTypes {
public:
    // The number of the type of a folder or of a file named `name`. Numbers
    // are small and stay valid for the life of the object.
    int TypeOf(const wxString& name, bool folder);

    // The content type, as "text/plain".
    const wxString& GetContentType(int type) const { return m_types[static_cast<size_t>(type)].m_strContentType; }

    // What the desktop calls the type, in the user's language.
    const wxString& GetDescription(int type) const { return m_types[static_cast<size_t>(type)].m_strDescription; }

private:
    struct SType {
        wxString m_strContentType;
        wxString m_strDescription;
    };

    int Add(const wxString& contentType);

    std::vector<SType> m_types;
    std::unordered_map<wxString, int> m_byContentType;
};

} // namespace Quire::Viewer
