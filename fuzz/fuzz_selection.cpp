// Command selection and the author's view of a link over a small book
// folder on disk, for any navigation text: the folder test searches the file
// system with the text's wildcards.

#include "FuzzInput.h"
#include "request/CRequest.h"
#include "request/CRequestParser.h"
#include "tools/CLinkExplainer.h"

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>

using namespace Quire::Viewer;

namespace {

wxString BookPages()
{
    static const wxString pages = [] {
        const auto root = std::filesystem::temp_directory_path() / ("quire-fuzz-book-" + std::to_string(::getpid()));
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
    const wxString text = FuzzText(data, size);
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
