// quire-book: tools for book authors, built from the viewer's own core.

#include "platform/CFileLookup.h"
#include "platform/FromCommandLine.h"
#include "tools/CLinkExplainer.h"

#include <wx/init.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace {

const char USAGE[] = "usage: quire-book explain [--page-folder DIR] TEXT\n";

int Usage()
{
    std::fputs(USAGE, stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        std::fputs("quire-book: cannot initialise wxWidgets\n", stderr);
        return 1;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(USAGE, stdout);
        std::fputs("\nexplain  print, as one JSON object, what the viewer would do with the link\n"
                   "         TEXT shown from a page in DIR (default: the current folder)\n",
                   stdout);
        return 0;
    }
    if (argc < 3 || std::strcmp(argv[1], "explain") != 0)
        return Usage();

    std::error_code error;
    wxString pageFolder = Quire::Viewer::CFileLookup::FromFsPath(std::filesystem::current_path(error));
    int next = 2;
    if (std::strcmp(argv[next], "--page-folder") == 0) {
        if (argc != 5)
            return Usage();
        pageFolder = Quire::Viewer::FromCommandLine(argv[3]);
        next = 4;
    }
    if (next != argc - 1)
        return Usage();

    const wxString text = Quire::Viewer::FromCommandLine(argv[next]);
    std::cout << CLinkExplainer::Explain(text, pageFolder)
                     .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << '\n';
    return 0;
}
