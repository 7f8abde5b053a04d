/*
 * Loads and saves one JSON file, and gives up saving once the file has proved unreadable. Read has
 * to come before Write: it clears m_bKeeps for a damaged file, after which Write reports success
 * without touching the disk, so the damaged content survives.
 */
#include "browser/CKeptFile.h"

#include "platform/CPrivateFile.h"

#include <fstream>
#include <sstream>

CKeptFile::CKeptFile(const wxString& path, const std::string& what)
    : m_strPath(path)
    , m_bKeeps(!path.empty())
    , m_strWhat(what)
{
}

bool CKeptFile::Read(nlohmann::json& kept, std::string& failure)
{
    kept = nullptr;
    if (!m_bKeeps)
        return true;
    std::ifstream stream(m_strPath.utf8_string(), std::ios::binary);
    if (!stream)
        return true; // none kept yet
    std::ostringstream text;
    text << stream.rdbuf();
    // With exceptions turned off, malformed text, an empty file included, gives a discarded value
    // instead of throwing.
    kept = nlohmann::json::parse(text.str(), nullptr, false);
    if (kept.is_discarded()) {
        kept = nullptr;
        failure = "the book's " + m_strWhat + " in " + m_strPath.utf8_string() + " cannot be read";
        m_bKeeps = false;
        return false;
    }
    return true;
}

bool CKeptFile::Write(const nlohmann::json& kept, std::string& failure) const
{
    if (!m_bKeeps)
        return true;
    if (!Quire::Viewer::CPrivateFile::Write(m_strPath.BeforeLast('/'), m_strPath.AfterLast('/'), kept.dump(1) + "\n")) {
        failure = "the book's " + m_strWhat + " cannot be written to " + m_strPath.utf8_string();
        return false;
    }
    return true;
}
