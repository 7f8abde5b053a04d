#pragma once

#include <wx/string.h>

#include <string>

namespace Quire::Viewer {

// The page that a popup shows for book content with a query: it embeds the
// content, with the content's folder as its base.
class CTempPage {
public:
    // The page's folder in the folder for generated files, and its file.
    static const wxString FOLDER_NAME;
    static const wxString FILE_NAME;

    // The page's folder, and the page's path, in the folder for generated files.
    static wxString FolderIn(const wxString& cacheFolder);
    static wxString PathIn(const wxString& cacheFolder);

    // Joins `pageFolder` (with its "%", "#" and "?" escaped) and
    // `contentReference` with "/", turns "\" into "/" and cuts at the last
    // "/", also when it stands in the query.
    CTempPage(const wxString& pageFolder, const wxString& contentReference);

    // Ends in "/"; "%20" in it is read as a blank.
    const wxString& GetBaseLocation() const { return m_strBaseLocation; }
    const wxString& GetContentName() const { return m_strContentName; }

    // The page in the code page `iconvName`, the attribute values escaped
    // for HTML. False when the converter does not know the code page.
    bool GetBytes(const wxString& iconvName, std::string& bytes) const;

    // Writes the page as FILE_NAME into the private `folder` in one step.
    // False when it was not written.
    bool Write(const wxString& folder, const wxString& iconvName) const;

private:
    wxString m_strBaseLocation;
    wxString m_strContentName;
};

} // namespace Quire::Viewer
