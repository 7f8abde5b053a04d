#pragma once

#include "request/CRequest.h"
#include "request/ECommandKind.h"

#include <memory>

namespace Quire::Viewer {

class IQRCommand;
class IViewerHost;

// Turns a navigation text into a request record and selects the command that
// serves it. `Parse` must run before the selection operations, which read the
// record it filled.
class CRequestParser {
public:
    CRequestParser() = default;
    virtual ~CRequestParser() = default;

    // Fills the empty `request` from `navigationText` and remembers it.
    // Parsing cannot fail; always true.
    bool Parse(const wxString& navigationText, CRequest* request);

    // Finds the "#app:" marker. On success the command is the text between
    // the marker and the next "@", the parameter text all that follows the
    // first "@" of the whole text. Without the marker: false, outputs untouched.
    static bool SplitAppLink(const wxString& navigationText, wxString& command, wxString& params);

    // Which command serves the parsed request, with relative paths resolved
    // against `pageFolder`. A request link from a page that may not ask is
    // refused before any other test.
    ECommandKind SelectCommand(const wxString& pageFolder) const;

    // The command selected for the parsed request, acting through `host`;
    // none when the browser is to navigate. `selected` tells what was decided.
    std::unique_ptr<IQRCommand> CreateCommand(IViewerHost& host, ECommandKind& selected) const;

    // Whether `path` names an existing folder. Its last component may hold
    // the wildcards "*" and "?"; letter case does not count. A path ending in
    // a separator finds nothing.
    static bool IsDirectory(const wxString& path);

    // Whether the navigation text names a file that the desktop, not the
    // browser, is to open: neither a page nor a movie, and without a query.
    bool IsShellFile(const wxString& navigationText) const;

private:
    const CRequest* m_pRequest = nullptr;
};

} // namespace Quire::Viewer
