#pragma once

#include <wx/string.h>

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

    // The file on disk that the escaped request path names, or false.
    bool Resolve(const wxString& escapedPath, wxString& file) const;

    // The MIME type for a file name, from its extension: the desktop's MIME
    // database, but for the types of pages, scripts and movies, which are
    // fixed. No charset, so the browser's default charset decides for pages
    // that declare none.
    static wxString MimeType(const wxString& file);

private:
    std::vector<wxString> m_roots; // as given and canonical, ending in "/"
    std::vector<wxString> m_files;
};
