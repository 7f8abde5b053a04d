#pragma once

#include "scheme/CBookFiles.h"

#include <wx/string.h>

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
    };

    // Registers the scheme and the preferred languages on `context`. Must run
    // before the first web view is created. A request for the missing page
    // (a book without a start page) is answered with a page that says why.
    static void Register(WebKitWebContext* context, const CBookFiles& files, const wxString& locale,
                         const CMissingPage& missingPage = {});
};
