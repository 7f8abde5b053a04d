#pragma once

#include <wx/imaglist.h>

#include <unordered_map>

namespace Quire::Viewer {

// The desktop theme's icons of content types, in one image list of small
// icons, each type looked up once.
class CFileIcons {
public:
    CFileIcons();

    wxImageList& GetImageList() { return m_images; }

    // The index in the image list of the icon of `contentType`.
    int IndexOf(const wxString& contentType);

private:
    wxImageList m_images;
    std::unordered_map<wxString, int> m_indexByType;
};

} // namespace Quire::Viewer
