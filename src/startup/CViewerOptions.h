#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

// The viewer's command line: `quire-viewer [options] [BOOK]`,
// `quire-viewer --library` (the library, wherever the viewer lies), or
// `quire-viewer --forget BOOK`, which removes what the book saved. Read before
// the toolkit starts, so --help and --version work without a display.
class CViewerOptions {
public:
    enum class EAction { Run, Forget, Help, Version, UsageError };

    // `args` without the program name; `traceFromEnvironment` is the value of
    // QUIRE_VIEWER_TRACE, or null.
    static CViewerOptions Parse(const std::vector<std::string>& args, const char* traceFromEnvironment);

    // In the reader's language, as every text below; the option names stay.
    static std::string HelpText();
    // The two lines of usage that follow a usage error.
    static std::string UsageText();

    EAction m_action = EAction::Run;
    wxString m_strBook;      // empty: the viewer lies in the book
    bool m_bLibrary = false; // the library without a book, even in a viewer's own folder
    wxString m_strTrace;     // empty: no trace
    wxString m_strEncoding;  // empty: the locale's legacy code page
    std::string m_error;     // what was wrong, for UsageError (UTF-8)
};
