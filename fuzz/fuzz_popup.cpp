// The popup's parameters and the temporary page's bytes, for any request:
// no markup from the request reaches the page, and the page ends as it must.

#include "FuzzInput.h"
#include "commands/CPopupParameters.h"
#include "commands/CTempPage.h"
#include "commands/IViewerHost.h"
#include "request/CRequest.h"
#include "request/CRequestParser.h"

#include <cstdlib>

using namespace Quire::Viewer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<wxString> texts = FuzzTexts(data, size, 2);
    CRequest request;
    CRequestParser parser;
    parser.Parse(wxS("file:///book/p.htm#app:ext_flash@") + texts[0], &request);
    wxArrayString params;
    request.GetParams(params);

    CPopupRequest popup;
    wxString content;
    if (CPopupParameters::Read(params, popup, content) != (params.size() >= CPopupParameters::COUNT))
        std::abort();
    CPopupParameters::ReadInteger(texts[1]);

    const CTempPage page(texts[1], content);
    for (const wxChar* codePage : {wxS("CP949"), wxS("CP1252")}) {
        std::string bytes;
        if (!page.GetBytes(codePage, bytes))
            continue;
        // Eight pieces: the request can add no tag and nothing after the end.
        size_t tags = 0;
        for (const char c : bytes)
            tags += c == '<';
        if (tags != 8 || bytes.size() < 7 || bytes.compare(bytes.size() - 7, 7, "</HTML>") != 0)
            std::abort();
    }
    return 0;
}
