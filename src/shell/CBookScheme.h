#pragma once

#include "shell/CBookFiles.h"

#include <wx/string.h>

// The viewer's URI scheme on the browser's web context: it serves the files
// that CBookFiles admits, and nothing else. Pages, frames, the player and
// movies then share one origin, and names resolve regardless of letter case.
class CBookScheme {
public:
    // Registers the scheme and the context's preferred languages. Must run
    // before the first web view is created.
    static void Register(const CBookFiles& files, const wxString& locale);
};
