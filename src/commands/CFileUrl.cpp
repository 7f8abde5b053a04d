/*
 * Recognises file URLs and turns them into local paths, cutting the URL down step by step before
 * decoding it.
 */
#include "commands/CFileUrl.h"

#include <glib.h>

namespace Quire::Viewer {

namespace {

const wxString FILE_SCHEME = wxS("file:");

} // namespace

bool CFileUrl::IsFileUrl(const wxString& url)
{
    return url.Left(FILE_SCHEME.length()).CmpNoCase(FILE_SCHEME) == 0;
}

bool CFileUrl::ToPath(const wxString& url, wxString& path)
{
    if (!IsFileUrl(url))
        return false;
    wxString rest = url.Mid(FILE_SCHEME.length());
    const size_t end = rest.find_first_of(wxS("?#"));
    if (end != wxString::npos)
        rest.Truncate(end);
    if (rest.StartsWith(wxS("//"))) {
        const size_t slash = rest.find('/', 2);
        const wxString host = rest.Mid(2, slash == wxString::npos ? wxString::npos : slash - 2);
        if (!host.empty() && host.CmpNoCase(wxS("localhost")) != 0)
            return false;
        rest = slash == wxString::npos ? wxString() : rest.Mid(slash);
    }
    // Also refuses relative forms such as file:a, and a host with no path after it.
    if (!rest.StartsWith(wxS("/")))
        return false;
    // An escaped separator or zero byte would change what the path names.
    gchar* decoded = g_uri_unescape_string(rest.utf8_str(), "/");
    if (!decoded)
        return false;
    // Unescaping can yield bytes that are not UTF-8, so they are checked before path is written.
    const bool valid = g_utf8_validate(decoded, -1, nullptr);
    if (valid)
        path = wxString::FromUTF8(decoded);
    g_free(decoded);
    return valid;
}

} // namespace Quire::Viewer
