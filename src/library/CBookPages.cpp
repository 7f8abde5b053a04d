/*
 * Collects the HTML pages of a folder and of its direct subfolders, and gives each a title to
 * show. Paths are gathered and ordered first; only then are files opened for their titles, up to
 * the caller's limit. A page without a usable title goes by its file name.
 */
#include "library/CBookPages.h"

#include "platform/CFileLookup.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

using Quire::Viewer::CFileLookup;

namespace {

// A title lies near a page's top; a page is not read whole for it.
constexpr std::streamsize TITLE_WITHIN = 8192;

bool IsPage(const std::filesystem::path& path)
{
    // Lowered first, so "INDEX.HTM" counts as a page too.
    const wxString name = CFileLookup::FromFsPath(path.filename()).Lower();
    return name.EndsWith(wxS(".htm")) || name.EndsWith(wxS(".html"));
}

// The entries of `folder`, pages and folders apart, each in name order.
void ReadFolder(const std::filesystem::path& folder, std::vector<std::filesystem::path>& pages,
                std::vector<std::filesystem::path>* folders)
{
    // The error codes keep the file system calls from throwing: an unreadable folder yields
    // nothing, and an error on the way ends the walk with what was found so far.
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error); !error && it != std::filesystem::directory_iterator();
         it.increment(error)) {
        std::error_code kind;
        if (it->is_regular_file(kind) && IsPage(it->path()))
            pages.push_back(it->path());
        else if (folders && it->is_directory(kind))
            folders->push_back(it->path());
    }
    // Directory order is unspecified, hence the sort. It compares plain text, so "page10.htm"
    // comes before "page2.htm", unlike in CNameOrder.
    std::sort(pages.begin(), pages.end());
    if (folders)
        std::sort(folders->begin(), folders->end());
}

} // namespace

std::vector<CBookPages::CPage> CBookPages::Find(const wxString& folder, size_t limit)
{
    std::vector<std::filesystem::path> paths;
    std::vector<std::filesystem::path> folders;
    ReadFolder(CFileLookup::ToFsPath(folder), paths, &folders);
    for (const std::filesystem::path& below : folders) {
        std::vector<std::filesystem::path> inside;
        // The null stops the descent here, one level down.
        ReadFolder(below, inside, nullptr);
        paths.insert(paths.end(), inside.begin(), inside.end());
    }
    std::vector<CPage> pages;
    for (const std::filesystem::path& path : paths) {
        // With a limit of 3, two pages in the folder and four below it, both of its own and the
        // first one below are returned, and no other file is opened.
        if (pages.size() == limit)
            break;
        const wxString page = CFileLookup::FromFsPath(path);
        wxString title = TitleOf(page);
        pages.push_back({page, title.empty() ? page.AfterLast('/') : title});
    }
    return pages;
}

wxString CBookPages::TitleOf(const wxString& path)
{
    std::ifstream file(CFileLookup::ToFsPath(path), std::ios::binary);
    std::string text(TITLE_WITHIN, '\0');
    file.read(text.data(), TITLE_WITHIN);
    // Cut to what was really read; a file that did not open leaves empty text and so no title.
    text.resize(static_cast<size_t>(file.gcount()));
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Lowering byte by byte keeps the length, so positions found in `lower` fit `text`. In
    // "<title>Ab</title>" open is 0, start 6 and end 9, which cuts two characters from position 7.
    // A failed search passes npos on to the last test, as does a closing tag beyond the part read.
    const size_t open = lower.find("<title");
    const size_t start = open == std::string::npos ? open : lower.find('>', open);
    const size_t end = start == std::string::npos ? start : lower.find("</title", start);
    if (end == std::string::npos)
        return wxString();
    // Pages of the era are often in the legacy code page; such a title is
    // not UTF-8 and the file name stands in for it.
    wxString title = wxString::FromUTF8(text.substr(start + 1, end - start - 1));
    title.Replace(wxS("\r"), wxS(" "));
    title.Replace(wxS("\n"), wxS(" "));
    title.Replace(wxS("\t"), wxS(" "));
    return title.Trim(true).Trim(false);
}
