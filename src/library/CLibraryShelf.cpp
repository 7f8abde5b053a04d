/*
 * Keeps the list of opened books and the "continue always" choice together in one JSON file. The
 * object holds only the folder's path: each call reads the file again, and each change loads
 * everything, alters it and writes it all back through Save. A change to the books therefore has
 * to carry the choice along, and the other way round. Reading is lenient, so damaged content
 * yields fewer books or defaults instead of an error.
 */
#include "library/CLibraryShelf.h"

#include "platform/CFileLookup.h"
#include "platform/CPrivateFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>

using Quire::Viewer::CFileLookup;

namespace {

const wxString FILE_NAME = wxS("library.json");
const wxString EARLIER_LIST = wxS("recent");

// The folders of the earlier list of recent books, one a line.
std::vector<CLibraryBook> ReadEarlierList(const wxString& path)
{
    std::vector<CLibraryBook> books;
    std::ifstream file(CFileLookup::ToFsPath(path), std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        // The earlier list held folders only, so the title stays empty and the time 0, which means
        // unknown.
        if (!line.empty())
            books.push_back({wxString::FromUTF8(line), wxString(), 0});
    }
    return books;
}

// The shelf's file, or null when it is missing or not a shelf.
nlohmann::json ReadShelf(const wxString& path)
{
    std::ifstream file(CFileLookup::ToFsPath(path), std::ios::binary);
    if (!file)
        return nlohmann::json();
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so ends up as null here.
    const nlohmann::json shelf = nlohmann::json::parse(file, nullptr, false);
    return shelf.is_object() ? shelf : nlohmann::json();
}

} // namespace

// An empty state folder leaves m_strFolder empty, and the public methods test for that before they
// touch a file.
CLibraryShelf::CLibraryShelf(const wxString& stateFolder)
    : m_strFolder(stateFolder.empty() ? wxString() : stateFolder + wxS("/quire-viewer"))
{
}

std::vector<CLibraryBook> CLibraryShelf::Load() const
{
    std::vector<CLibraryBook> books;
    if (m_strFolder.empty())
        return books;
    std::ifstream file(CFileLookup::ToFsPath(m_strFolder + wxS("/") + FILE_NAME), std::ios::binary);
    // The earlier list counts only while library.json does not exist. The first Save writes its
    // books into the new file, and from then on it is not read again; a damaged library.json gives
    // no books rather than the old ones.
    if (!file)
        return ReadEarlierList(m_strFolder + wxS("/") + EARLIER_LIST);
    const nlohmann::json shelf = nlohmann::json::parse(file, nullptr, false);
    const auto list = shelf.is_object() ? shelf.find("books") : shelf.end();
    if (list == shelf.end() || !list->is_array())
        return books;
    for (const nlohmann::json& entry : *list) {
        // A null default makes a missing key fail the type test, so one bad entry is passed over
        // and the rest are kept.
        if (!entry.is_object() || !entry.value("folder", nlohmann::json()).is_string())
            continue;
        CLibraryBook book;
        book.m_strFolder = wxString::FromUTF8(entry["folder"].get<std::string>());
        if (entry.value("title", nlohmann::json()).is_string())
            book.m_strTitle = wxString::FromUTF8(entry["title"].get<std::string>());
        if (entry.value("last_read", nlohmann::json()).is_number_integer())
            book.m_lastRead = entry["last_read"].get<std::int64_t>();
        if (!book.m_strFolder.empty() && books.size() < MAX_BOOKS)
            books.push_back(book);
    }
    return books;
}

bool CLibraryShelf::Record(const wxString& bookFolder, const wxString& title, std::int64_t when) const
{
    if (m_strFolder.empty() || bookFolder.empty())
        return false;
    std::vector<CLibraryBook> books = Load();
    // Taking out the old entry first keeps each folder on the shelf once: recording B on a shelf
    // of A, B, C gives B, A, C.
    books.erase(std::remove_if(books.begin(), books.end(),
                               [&bookFolder](const CLibraryBook& book) { return book.m_strFolder == bookFolder; }),
                books.end());
    books.insert(books.begin(), {bookFolder, title, when});
    // The new book is already in front, so the cut falls on the oldest at the end.
    books.resize(std::min(books.size(), MAX_BOOKS));
    return Save(books, ContinuesAlways());
}

bool CLibraryShelf::Remove(const wxString& bookFolder) const
{
    if (m_strFolder.empty())
        return false;
    std::vector<CLibraryBook> books = Load();
    books.erase(std::remove_if(books.begin(), books.end(),
                               [&bookFolder](const CLibraryBook& book) { return book.m_strFolder == bookFolder; }),
                books.end());
    return Save(books, ContinuesAlways());
}

bool CLibraryShelf::ContinuesAlways() const
{
    if (m_strFolder.empty())
        return false;
    const nlohmann::json shelf = ReadShelf(m_strFolder + wxS("/") + FILE_NAME);
    return shelf.is_object() && shelf.value("continue_always", nlohmann::json()).is_boolean()
           && shelf["continue_always"].get<bool>();
}

bool CLibraryShelf::SetContinuesAlways(bool always) const
{
    // Saving what Load returns keeps the books when only the choice changes.
    return !m_strFolder.empty() && Save(Load(), always);
}

// Callers must have checked that m_strFolder is not empty, since it is not tested here.
bool CLibraryShelf::Save(const std::vector<CLibraryBook>& books, bool continuesAlways) const
{
    nlohmann::json list = nlohmann::json::array();
    for (const CLibraryBook& book : books)
        list.push_back({{"folder", book.m_strFolder.utf8_string()},
                        {"title", book.m_strTitle.utf8_string()},
                        {"last_read", book.m_lastRead}});
    return Quire::Viewer::CPrivateFile::Write(
        m_strFolder, FILE_NAME, nlohmann::json{{"books", list}, {"continue_always", continuesAlways}}.dump(1) + "\n");
}
