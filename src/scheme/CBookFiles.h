#pragma once

#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

// Which files the viewer's scheme may serve: those inside the book folder
// and the few other roots the viewer adds (its bundled player, the
// temporary page). Letter case is resolved as Windows did; links that climb
// out of a root, or through a link that leads out of it, find nothing.
class CBookFiles {
public:
    void AddRoot(const wxString& folder);

    // One file outside the roots that is served too; it need not exist yet.
    void AddFile(const wxString& file);

    // One file outside the roots served under an address the viewer chose
    // (an absolute path, such as a reserved folder beside the player), so no
    // request ever names where it lies on disk.
    void AddFileAt(const wxString& address, const wxString& file);

    // The same for a font the player is given for movies' device text,
    // which the scheme serves as CMovieFontDemand decides.
    void AddMovieFontAt(const wxString& address, const wxString& file);
    // Whether `file`, as Resolve gives it, is such a font.
    bool IsMovieFont(const wxString& file) const;

    // The legacy code page (by its iconv name) of names on disk that are not
    // UTF-8; without one, only UTF-8 names are found.
    void SetLegacyCodePage(const wxString& iconvName) { m_strCodePage = iconvName; }
    const wxString& LegacyCodePage() const { return m_strCodePage; }

    // The file on disk that the escaped request path names, or false. A
    // name that is not on disk in UTF-8 is looked for in the legacy code
    // page; `file` then keeps the name as asked, and
    // `diskPath` (when given) always receives the path to open, as bytes.
    bool Resolve(const wxString& escapedPath, wxString& file, std::string* diskPath = nullptr) const;

    // The MIME type for a file name, from its extension: the desktop's MIME
    // database, but for the types of pages, scripts and movies, which are
    // fixed. No charset, so the browser's default charset decides for pages
    // that declare none.
    static wxString MimeType(const wxString& file);

private:
    bool ResolveInCodePage(const wxString& normal, wxString& file, std::string* diskPath) const;

    std::vector<wxString> m_roots; // as given and canonical, ending in "/"
    std::vector<wxString> m_files;
    std::vector<std::pair<wxString, wxString>> m_filesAt; // address, file on disk
    std::vector<wxString> m_movieFonts;                   // their addresses
    wxString m_strCodePage;
};
