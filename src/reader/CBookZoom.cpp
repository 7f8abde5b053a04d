/*
 * Keeps one JSON object that maps a book's folder to its zoom percentage. Loading and saving both
 * read the file afresh, and saving changes one entry before handing the full text to the
 * private-file writer.
 */
#include "reader/CBookZoom.h"

#include "platform/CPrivateFile.h"
#include "reader/CZoomLevels.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

const char* const FILE_NAME = "zoom.json";

// The file's books, or an empty object when it is missing or not ours.
nlohmann::json ReadBooks(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    if (!in)
        return nlohmann::json::object();
    // With exceptions turned off, broken text gives a discarded value, which is no object and so
    // becomes the empty one.
    nlohmann::json books = nlohmann::json::parse(in, nullptr, false);
    return books.is_object() ? books : nlohmann::json::object();
}

} // namespace

CBookZoom::CBookZoom(const wxString& configFolder) : m_strFolder(configFolder + wxS("/quire-viewer"))
{
}

int CBookZoom::Load(const wxString& bookFolder) const
{
    const nlohmann::json books = ReadBooks(m_strFolder + wxS("/") + FILE_NAME);
    const auto entry = books.find(bookFolder.utf8_string());
    // The integer test must precede get<int>(), which throws on text. A stored 105 is no step and
    // loads as 100.
    if (entry == books.end() || !entry->is_number_integer() || !CZoomLevels::IsStep(entry->get<int>()))
        return CZoomLevels::DEFAULT;
    return entry->get<int>();
}

bool CBookZoom::Save(const wxString& bookFolder, int percent) const
{
    nlohmann::json books = ReadBooks(m_strFolder + wxS("/") + FILE_NAME);
    books[bookFolder.utf8_string()] = percent;
    return Quire::Viewer::CPrivateFile::Write(m_strFolder, FILE_NAME, books.dump(1) + "\n");
}
