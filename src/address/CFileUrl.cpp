/*
 * Recognizes file URLs by comparing prefixes in place and converts between them and paths. ToPath
 * drops query, fragment and host before it decodes, while EscapePath goes the other way, from a
 * path to URL text. StripPrefix only cuts the prefix and decodes nothing.
 */
#include "address/CFileUrl.h"

#include "address/CPercentEscapes.h"

namespace Quire::Viewer {

namespace {

const wxString FILE_SCHEME = wxS("file:");

// Whether `text` holds `prefix` at `at`, ASCII letters compared without
// case as URL schemes and host names are; read in place, since every
// navigation passes here.
bool HasAsciiNoCase(const wxString& text, size_t at, const char* prefix)
{
    for (; *prefix; ++prefix, ++at) {
        if (at >= text.length())
            return false;
        wxUint32 c = text[at].GetValue();
        // Only the text is lowered, so `prefix` has to be given in lower case.
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        if (c != static_cast<unsigned char>(*prefix))
            return false;
    }
    return true;
}

} // namespace

const wxString CFileUrl::PREFIX = wxS("file://");

bool CFileUrl::IsFileUrl(const wxString& url)
{
    return HasAsciiNoCase(url, 0, "file:");
}

bool CFileUrl::IsLocalFileUrl(const wxString& text)
{
    if (!IsFileUrl(text))
        return false;
    if (!HasAsciiNoCase(text, 5, "//"))
        return true;
    return HasAsciiNoCase(text, 7, "/") || HasAsciiNoCase(text, 7, "localhost/");
}

bool CFileUrl::ToPath(const wxString& url, wxString& path)
{
    if (!IsFileUrl(url))
        return false;
    wxString rest = url.Mid(FILE_SCHEME.length());
    // Cut before decoding: an escaped "%23" or "%3F" belongs to the name and must not end the
    // path.
    const size_t end = rest.find_first_of(wxS("?#"));
    if (end != wxString::npos)
        rest.Truncate(end);
    if (rest.StartsWith(wxS("//"))) {
        // In "//localhost/a" the slash is at 11, so the host is the 9 characters from 2. Without a
        // slash the rest becomes empty and is refused below.
        const size_t slash = rest.find('/', 2);
        const wxString host = rest.Mid(2, slash == wxString::npos ? wxString::npos : slash - 2);
        if (!host.empty() && host.CmpNoCase(wxS("localhost")) != 0)
            return false;
        rest = slash == wxString::npos ? wxString() : rest.Mid(slash);
    }
    if (!rest.StartsWith(wxS("/")))
        return false;
    // An escaped separator or zero byte would change what the path names.
    return CPercentEscapes::DecodeUtf8(rest, "/", path);
}

wxString CFileUrl::EscapePath(const wxString& path)
{
    wxString escaped;
    escaped.reserve(path.length());
    for (const wxUniChar c : path) {
        if (c == '%')
            escaped += wxS("%25");
        else if (c == '#')
            escaped += wxS("%23");
        else if (c == '?')
            escaped += wxS("%3F");
        else
            escaped += c;
    }
    return escaped;
}

bool CFileUrl::StripPrefix(const wxString& url, wxString& rest)
{
    if (!HasAsciiNoCase(url, 0, "file://"))
        return false;
    rest = url.Mid(PREFIX.length());
    return true;
}

} // namespace Quire::Viewer
