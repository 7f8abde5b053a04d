#pragma once

#include <wx/string.h>

// What the viewer knows of the book it shows. Start-up fills it; the main
// window keeps the page folder in step with the document on display; the
// commands read it through their host.
struct CBookSession {
    wxString m_strModuleFolder; // the folder the viewer lies in, ending in "/"
    wxString m_strBookName;
    wxString m_strPageFolder;  // the base of relative paths in requests
    wxString m_strCodePage;    // the reader's legacy code page, as iconv names it
    wxString m_strCacheFolder; // for generated files; empty when none is known
};
