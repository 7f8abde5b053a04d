/*
 * Keeps the list as a text file that is rewritten whole on each change: Add starts from what Load
 * returns, so lines Load skips, empty or not valid UTF-8, are gone after the next Add.
 */
#include "startup/CRecentBooks.h"

#include "platform/CFileLookup.h"
#include "platform/CPrivateFile.h"

#include <algorithm>
#include <fstream>
#include <string>

using Quire::Viewer::CFileLookup;

namespace {

const wxString FILE_NAME = wxS("recent");

} // namespace

CRecentBooks::CRecentBooks(const wxString& stateFolder)
    : m_strFolder(stateFolder.empty() ? wxString() : stateFolder + wxS("/quire-viewer"))
{
}

std::vector<wxString> CRecentBooks::Load() const
{
    std::vector<wxString> books;
    if (m_strFolder.empty())
        return books;
    std::ifstream file(CFileLookup::ToFsPath(m_strFolder + wxS("/") + FILE_NAME), std::ios::binary);
    std::string line;
    while (books.size() < MAX_BOOKS && std::getline(file, line)) {
        const wxString book = wxString::FromUTF8(line);
        if (!book.empty())
            books.push_back(book);
    }
    return books;
}

bool CRecentBooks::Add(const wxString& bookFolder) const
{
    // A name with a line break cannot be kept in a list of lines.
    if (m_strFolder.empty() || bookFolder.empty() || bookFolder.Contains(wxS("\n")))
        return false;
    std::vector<wxString> books = Load();
    // Erasing before inserting moves a known book to the front instead of listing it twice: adding
    // C to A, B, C gives C, A, B.
    books.erase(std::remove(books.begin(), books.end(), bookFolder), books.end());
    books.insert(books.begin(), bookFolder);
    // The minimum keeps resize from padding a short list with empty names.
    books.resize(std::min(books.size(), MAX_BOOKS));
    std::string text;
    for (const wxString& book : books)
        text += book.utf8_string() + "\n";
    return Quire::Viewer::CPrivateFile::Write(m_strFolder, FILE_NAME, text);
}
