// What the book's scheme serves for any request path: never a file outside
// the book.

#include "FuzzInput.h"
#include "FuzzScratchFolder.h"
#include "platform/CFileLookup.h"
#include "scheme/CBookFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

struct Book {
    std::filesystem::path root;
    CBookFiles files;
};

const Book& TheBook()
{
    static const Book book = [] {
        Book made;
        // The book and the outside folder are neighbours in one place, so both ".." and the link
        // below could lead from the book to a real file that must not be served.
        const auto place = FuzzScratchFolder("quire-fuzz-scheme");
        made.root = place / "book";
        std::filesystem::create_directories(made.root / "pages" / "Img");
        std::filesystem::create_directories(place / "outside");
        std::ofstream(made.root / "intro.htm") << "x";
        std::ofstream(made.root / "pages" / "Img" / "Logo.svg") << "x";
        std::ofstream(place / "outside" / "secret.txt") << "x";
        std::error_code error;
        std::filesystem::create_symlink(place / "outside", made.root / "link", error);
        made.files.AddRoot(wxString::FromUTF8(made.root.string()));
        return made;
    }();
    return book;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Book& book = TheBook();
    const wxString path = FuzzBrowserText(data, size);
    wxString file;
    for (const wxString& asked : {path, wxString::FromUTF8(book.root.string()) + wxS("/") + path}) {
        if (!book.files.Resolve(asked, file))
            continue;
        // canonical follows symbolic links and "..", and throws if the file is not there, so a
        // resolved name without a file also ends the run.
        const std::string served = std::filesystem::canonical(Quire::Viewer::CFileLookup::ToFsPath(file)).string();
        // The closing slash matters: without it a neighbour such as "book2" would pass as lying
        // inside "book".
        if (served.rfind(std::filesystem::canonical(book.root).string() + "/", 0) != 0)
            std::abort();
    }
    return 0;
}
