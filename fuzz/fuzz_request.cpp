// Parsing, the parameter list and the resolved path, for any navigation
// text.

#include "FuzzInput.h"
#include "request/CRequest.h"
#include "request/CRequestParser.h"

#include <cstdlib>

using namespace Quire::Viewer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input splits at its first NUL byte: the navigation text comes before it, the base folder
    // after it. With no NUL the base is empty.
    const std::vector<wxString> texts = FuzzTexts(data, size, 2);
    const wxString& text = texts[0];
    const wxString& base = texts[1];

    CRequest request;
    CRequestParser parser;
    parser.Parse(text, &request);
    if (request.GetUrl() != text)
        std::abort();

    wxArrayString params;
    const bool hasParams = request.GetParams(params);
    if (hasParams == params.empty())
        std::abort();
    // The pieces joined by "#" give the parameter text back.
    if (hasParams && wxJoin(params, '#', '\0') != request.Get(REQUEST_KEY_PARAMS))
        std::abort();

    // The path must come out non-empty for each of these folders, with or without a closing slash
    // or empty, even when the text itself is empty.
    for (const wxString& folder : {base, wxString(wxS("/book/pages")), wxString(wxS("/book/pages/")), wxString()}) {
        if (request.GetPath(folder).empty())
            std::abort();
    }
    wxString command;
    wxString paramText;
    // The split alone and the full parse must agree on which texts hold a command.
    if (CRequestParser::SplitAppLink(text, command, paramText) != request.Has(REQUEST_KEY_CMD))
        std::abort();
    return 0;
}
