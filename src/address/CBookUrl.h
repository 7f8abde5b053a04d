#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// Translation between the `file://` URLs that the viewer's logic, the page
// links and the trace speak of, and the viewer's own scheme through which
// the browser loads every book file ("quire-book://" followed by the
// absolute path). Only the scheme differs; the rest of the URL stays.
class CBookUrl {
public:
    // The scheme's name, and what `location.protocol` says in its pages.
    static const char SCHEME[];
    static const wxString PROTOCOL;

    // A `file://` URL as the browser is to load it; other URLs unchanged.
    static wxString ToEngine(const wxString& url);

    // A URL the browser reported, as the viewer's logic reads it.
    static wxString FromEngine(const wxString& url);

    // The browser URL of an absolute path, escaped where the path would
    // otherwise change the URL's structure.
    static wxString EngineUrlOfPath(const wxString& path);
};

} // namespace Quire::Viewer
