#include "scheme/CBookFiles.h"

#include "address/CBookPath.h"
#include "address/CPercentEscapes.h"
#include "platform/CDesktopText.h"
#include "platform/CFileLookup.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

using Quire::Viewer::CBookPath;
using Quire::Viewer::CDesktopText;
using Quire::Viewer::CFileLookup;
using Quire::Viewer::CPercentEscapes;
namespace fs = std::filesystem;

namespace {

bool Canonical(const wxString& path, wxString& canonical)
{
    std::error_code error;
    const fs::path real = fs::canonical(CFileLookup::ToFsPath(path), error);
    if (error)
        return false;
    canonical = CFileLookup::FromFsPath(real);
    return true;
}

bool IsInside(const wxString& path, const wxString& root)
{
    return path.StartsWith(root) || path + wxS("/") == root;
}

} // namespace

void CBookFiles::AddRoot(const wxString& folder)
{
    wxString canonical;
    if (!Canonical(folder, canonical))
        return;
    // Links are checked as written and files where they really lie: keep the
    // root in both forms. A canonical path never passes through a link, so
    // the written form admits nothing outside the book.
    const wxString written = CFileLookup::FromFsPath(CFileLookup::ToFsPath(folder).lexically_normal());
    for (const wxString& root : {written, canonical})
        m_roots.push_back(root.EndsWith(wxS("/")) ? root : root + wxS("/"));
}

void CBookFiles::AddFile(const wxString& file)
{
    m_files.push_back(CFileLookup::FromFsPath(CFileLookup::ToFsPath(file).lexically_normal()));
}

void CBookFiles::AddFileAt(const wxString& address, const wxString& file)
{
    m_filesAt.emplace_back(CFileLookup::FromFsPath(CFileLookup::ToFsPath(address).lexically_normal()), file);
}

void CBookFiles::AddMovieFontAt(const wxString& address, const wxString& file)
{
    AddFileAt(address, file);
    m_movieFonts.push_back(m_filesAt.back().first);
}

bool CBookFiles::IsMovieFont(const wxString& file) const
{
    return std::find(m_movieFonts.begin(), m_movieFonts.end(), file) != m_movieFonts.end();
}

bool CBookFiles::Resolve(const wxString& escapedPath, wxString& file, std::string* diskPath) const
{
    // Only UTF-8 names are served, as the file lookup finds no other: wx
    // would decode some other bytes into characters outside Unicode.
    wxString path;
    if (!CPercentEscapes::DecodeUtf8(escapedPath, nullptr, path) || !CBookPath::IsAbsolute(path))
        return false;

    // "../" is settled on the text first, so a name in other letter case is
    // never looked for outside the book.
    const wxString normal = CFileLookup::FromFsPath(CFileLookup::ToFsPath(path).lexically_normal());
    for (const auto& [address, single] : m_filesAt) {
        if (normal == address) {
            file = address;
            if (diskPath)
                *diskPath = single.utf8_string();
            return true;
        }
    }
    for (const wxString& single : m_files) {
        std::error_code error;
        // Served only as itself: a link put in its place leads nowhere.
        if (normal == single && fs::is_regular_file(fs::symlink_status(CFileLookup::ToFsPath(single), error))) {
            file = single;
            if (diskPath)
                *diskPath = single.utf8_string();
            return true;
        }
    }
    bool inRoot = false;
    for (const wxString& root : m_roots)
        inRoot = inRoot || IsInside(normal, root);
    if (!inRoot)
        return false;

    wxString found;
    wxString canonical;
    if (!CFileLookup::Find(normal, &found))
        return ResolveInCodePage(normal, file, diskPath);
    if (!Canonical(found, canonical))
        return false;
    std::error_code error;
    if (!fs::is_regular_file(CFileLookup::ToFsPath(canonical), error))
        return false;
    for (const wxString& root : m_roots) {
        if (IsInside(canonical, root)) {
            file = canonical;
            if (diskPath)
                *diskPath = canonical.utf8_string();
            return true;
        }
    }
    return false;
}

// Books unpacked from old archives keep their names in the legacy code page;
// where the file really lies is checked on those bytes.
bool CBookFiles::ResolveInCodePage(const wxString& normal, wxString& file, std::string* diskPath) const
{
    if (m_strCodePage.empty())
        return false;
    std::string legacy;
    if (!CFileLookup::FindInCodePage(normal, m_strCodePage, legacy))
        return false;
    std::error_code error;
    const std::string real = fs::canonical(fs::path(legacy), error).string();
    if (error || !fs::is_regular_file(fs::path(real), error))
        return false;
    for (const wxString& root : m_roots) {
        if (real.rfind(root.utf8_string(), 0) == 0) {
            file = normal;
            if (diskPath)
                *diskPath = real;
            return true;
        }
    }
    return false;
}

wxString CBookFiles::MimeType(const wxString& file)
{
    // Pages, scripts and the player's code keep these types whatever the
    // desktop says: pages get no charset, so the browser's default decides
    // for those that declare none, and the player's code must be served as
    // wasm to be compiled while it streams in. Windows Media files go by the
    // one name of their container that WebKit's media player accepts.
    static const std::map<wxString, wxString> PINNED = {
        {wxS("htm"), wxS("text/html")},         {wxS("html"), wxS("text/html")},
        {wxS("css"), wxS("text/css")},          {wxS("js"), wxS("text/javascript")},
        {wxS("json"), wxS("application/json")}, {wxS("xml"), wxS("text/xml")},
        {wxS("txt"), wxS("text/plain")},        {wxS("swf"), wxS("application/x-shockwave-flash")},
        {wxS("wasm"), wxS("application/wasm")}, {wxS("asf"), wxS("video/x-ms-asf")},
        {wxS("wmv"), wxS("video/x-ms-asf")},    {wxS("wma"), wxS("video/x-ms-asf")},
    };
    const int slash = file.Find('/', true);
    const int dot = file.Find('.', true);
    if (dot == wxNOT_FOUND || dot < slash)
        return wxS("application/octet-stream");
    const auto it = PINNED.find(file.Mid(dot + 1).Lower());
    return it == PINNED.end() ? CDesktopText::GuessMimeType(file.Mid(slash + 1)) : it->second;
}
