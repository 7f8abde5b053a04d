/*
 * Derives a book's data and cache folders from a hash of its resolved path, and creates, tests or
 * removes them on disk. The constructor settles the paths once; Prepare, Exists and Forget only
 * read them. An empty path means that no place is known, and each of the three checks for it
 * before touching the disk.
 */
#include "book/CBookDataFolder.h"

#include "platform/CFileLookup.h"
#include "platform/CPrivateFile.h"

#include <cstdint>
#include <filesystem>

const char CBookDataFolder::NOTE[] = "book-folder.txt";

namespace {

const wxString BOOKS = wxS("/quire-viewer/books/");

// The folder as the disk has it: links resolved, the letter case of each
// name as stored. A folder that cannot be resolved keeps its absolute form.
std::filesystem::path Resolved(const wxString& folder)
{
    const std::filesystem::path path = Quire::Viewer::CFileLookup::ToFsPath(folder);
    std::error_code error;
    // canonical() fails for a folder that does not exist; the overload with an error code reports
    // this instead of throwing.
    std::filesystem::path resolved = std::filesystem::canonical(path, error);
    if (error)
        resolved = std::filesystem::absolute(path, error).lexically_normal();
    return resolved;
}

// FNV-1a, 64 bits: stable across builds and platforms, unlike std::hash.
std::uint64_t HashOf(const std::string& bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const unsigned char byte : bytes) {
        // XOR before multiplication is what makes this FNV-1a. Another order or constant would
        // give books new ids and lose touch with their saved state.
        hash ^= byte;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

} // namespace

CBookDataFolder::CBookDataFolder(const wxString& dataHome, const wxString& cacheHome, const wxString& bookFolder)
    : m_strBookFolder(Quire::Viewer::CFileLookup::FromFsPath(Resolved(bookFolder)))
{
    // Without a home folder nothing is kept: an empty path, never the root's.
    const wxString id = IdOf(bookFolder);
    if (!dataHome.empty())
        m_strDataPath = dataHome + BOOKS + id;
    // Without a cache home the cache goes below the data folder; without either its path stays
    // empty.
    if (!cacheHome.empty())
        m_strCachePath = cacheHome + BOOKS + id;
    else if (!m_strDataPath.empty())
        m_strCachePath = m_strDataPath + wxS("/cache");
}

wxString CBookDataFolder::IdOf(const wxString& bookFolder)
{
    std::string path = Resolved(bookFolder).string();
    // The absolute form may end in "/", which would change the hash; a lone "/" stays.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return wxString::Format(wxS("%016llx"), static_cast<unsigned long long>(HashOf(path)));
}

bool CBookDataFolder::Prepare(std::string& failure) const
{
    // Refuses an empty path and also a relative one, which would depend on the working directory.
    if (!m_strDataPath.StartsWith(wxS("/"))) {
        failure = "no home folder is known";
        return false;
    }
    if (!Quire::Viewer::CPrivateFile::Write(m_strDataPath, wxString::FromUTF8(NOTE),
                                            m_strBookFolder.utf8_string() + "\n")) {
        failure = "cannot write in " + m_strDataPath.utf8_string();
        return false;
    }
    return true;
}

bool CBookDataFolder::Exists() const
{
    std::error_code error;
    return (!m_strDataPath.empty()
            && std::filesystem::exists(Quire::Viewer::CFileLookup::ToFsPath(m_strDataPath), error))
           || (!m_strCachePath.empty()
               && std::filesystem::exists(Quire::Viewer::CFileLookup::ToFsPath(m_strCachePath), error));
}

bool CBookDataFolder::Forget(std::string& failure) const
{
    // The cache may lie inside the data folder and be gone by its turn; remove_all does not count
    // a missing folder as an error.
    for (const wxString& folder : {m_strDataPath, m_strCachePath}) {
        if (folder.empty())
            continue;
        std::error_code error;
        std::filesystem::remove_all(Quire::Viewer::CFileLookup::ToFsPath(folder), error);
        if (error) {
            failure = "cannot remove " + folder.utf8_string() + ": " + error.message();
            return false;
        }
    }
    return true;
}
