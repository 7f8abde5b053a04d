/*
 * Keeps the zoom chosen for each book in one JSON object, keyed by the book's folder. Load and
 * Save both read the file afresh, so nothing is cached between calls.
 */
#include "reader/CBookZoom.h"

#include "platform/CPrivateFile.h"
#include "reader/CZoomLevels.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

const char* const FILE_NAME = "zoom.json";
const char* const FIT = "fit";

// The file's books, or an empty object when it is missing or not ours.
nlohmann::json ReadBooks(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    if (!in)
        return nlohmann::json::object();
    // With exceptions off, malformed text parses to a discarded value, which is no object and so
    // counts as empty.
    nlohmann::json books = nlohmann::json::parse(in, nullptr, false);
    return books.is_object() ? books : nlohmann::json::object();
}

} // namespace

CBookZoom::CBookZoom(const wxString& configFolder) : m_strFolder(configFolder + wxS("/quire-viewer"))
{
}

CBookZoom::CChoice CBookZoom::Load(const wxString& bookFolder) const
{
    const nlohmann::json books = ReadBooks(m_strFolder + wxS("/") + FILE_NAME);
    const auto entry = books.find(bookFolder.utf8_string());
    // Stays as constructed when the book has no entry, or its entry is "fit" or a number that is
    // no zoom step.
    CChoice choice;
    // A level as earlier viewers kept it, or "fit".
    if (entry != books.end() && entry->is_number_integer() && CZoomLevels::IsStep(entry->get<int>())) {
        choice.m_bFit = false;
        choice.m_nPercent = entry->get<int>();
    }
    return choice;
}

bool CBookZoom::Save(const wxString& bookFolder, const CChoice& choice) const
{
    // The write below replaces the whole file, so the other books' entries must be read back
    // first.
    nlohmann::json books = ReadBooks(m_strFolder + wxS("/") + FILE_NAME);
    if (choice.m_bFit)
        books[bookFolder.utf8_string()] = FIT;
    else
        books[bookFolder.utf8_string()] = choice.m_nPercent;
    return Quire::Viewer::CPrivateFile::Write(m_strFolder, FILE_NAME, books.dump(1) + "\n");
}
