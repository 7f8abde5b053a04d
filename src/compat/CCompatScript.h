#pragma once

#include <wx/string.h>

#include <string>

// The compatibility layer's document-start script: the bundled script file,
// with what it needs from the viewer put in front of it. The script itself
// does nothing outside the book's scheme.
class CCompatScript {
public:
    // Reads the bundled layer; false when the file cannot be read.
    bool Load(const wxString& file);

    // The script for every frame, for a viewer in the locale `locale` (such
    // as "ko_KR.UTF-8") whose Flash player lies at `playerUrl`. Empty until
    // a bundle is loaded.
    wxString FrameScript(const wxString& locale, const wxString& playerUrl) const;

private:
    std::string m_strBundle;
};
