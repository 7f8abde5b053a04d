// The browser's URLs as the viewer reads them: the URL text, the book's
// scheme both ways, and the page folder of a document.

#include "FuzzInput.h"
#include "address/CBookUrl.h"
#include "address/CUrlText.h"
#include "book/CPageLocation.h"

#include <cstdlib>

using Quire::Viewer::CBookUrl;
using Quire::Viewer::CUrlText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The browser's URLs are valid UTF-8, so any assertion in the log is a
    // finding.
    const wxString url = FuzzBrowserText(data, size);
    const wxString text = CUrlText::FromEngine(url);
    // Decoding only ever shortens the text.
    if (text.utf8_string().size() > url.utf8_string().size())
        std::abort();
    if (CBookUrl::FromEngine(CBookUrl::ToEngine(text)).Lower() != text.Lower()
        && text.Lower().StartsWith(wxS("file://")))
        std::abort();
    CBookUrl::EngineUrlOfPath(text);
    wxString folder = wxS("unchanged");
    if (!CPageLocation::PageFolderFromUrl(text, folder) && folder != wxS("unchanged"))
        std::abort();
    CPageLocation::FolderOfPath(text);
    return 0;
}
