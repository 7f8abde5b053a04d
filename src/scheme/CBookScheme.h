#pragma once

#include "scheme/CBookFiles.h"

#include <wx/string.h>

#include <functional>

typedef struct _WebKitWebContext WebKitWebContext;

// The viewer's URI scheme on the browser's web context: it serves the files
// that CBookFiles admits, and nothing else. Pages, frames, the player and
// movies then share one origin, and names resolve regardless of letter case.
class CBookScheme {
public:
    // A page the book lacks, and what the window shows in its place.
    struct CMissingPage {
        wxString m_strPath; // absolute; empty: none
        wxString m_strText;
        wxString m_strPage; // the whole page to show; empty: a page of the text alone
        // Whether a request for the address loads a document (of a window or
        // a frame); none: no request does.
        std::function<bool(const wxString& engineUrl)> m_isDocument;
        // The page shown in place of a document of the book not found at
        // `path` (absolute).
        std::function<wxString(const wxString& path)> m_documentPage;
    };

    // Registers the scheme and the preferred languages on `context`. Must run
    // before the first web view is created. A request for the missing page
    // (a book without a start page), or for any document the book lacks, is
    // answered with a page that says why.
    static void Register(WebKitWebContext* context, const CBookFiles& files, const wxString& locale,
                         const CMissingPage& missingPage = {});
};
