// Command selection and the author's view of a link over a small book
// folder on disk, for any navigation text: the folder test searches the file
// system with the text's wildcards.

#include "FuzzInput.h"
#include "FuzzScratchFolder.h"
#include "request/CRequest.h"
#include "request/CRequestParser.h"
#include "tools/CLinkExplainer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Quire::Viewer;

namespace {

wxString BookPages()
{
    static const wxString pages = [] {
        const auto root = FuzzScratchFolder("quire-fuzz-book");
        std::filesystem::create_directories(root / "pages" / "docs" / "Sub");
        std::filesystem::create_directories(root / "pages" / "Media");
        std::filesystem::create_directories(root / "data");
        std::ofstream(root / "pages" / "p1.htm") << "x";
        std::ofstream(root / "pages" / "docs" / "Guide One.pdf") << "x";
        return wxString::FromUTF8((root / "pages").string());
    }();
    return pages;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Navigation texts come from the browser, always valid UTF-8, so any
    // assertion in the log is a finding.
    const wxString text = FuzzBrowserText(data, size);
    CRequest request;
    CRequestParser parser;
    parser.Parse(text, &request);
    const ECommandKind kind = parser.SelectCommand(BookPages());
    // Only the book's own pages may ask.
    if (kind == ECommandKind::Refused && !text.Contains(wxS("#app:")))
        std::abort();
    parser.IsShellFile(text);
    CommandKindName(kind);
    CLinkExplainer::Explain(text, BookPages()).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return 0;
}
