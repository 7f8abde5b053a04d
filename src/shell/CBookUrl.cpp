/*
 * Swaps the file and engine prefixes of URLs, leaving the rest with its escapes and letter case as
 * it was, and builds engine URLs from plain paths.
 */
#include "shell/CBookUrl.h"

const char CBookUrl::SCHEME[] = "quire-book";

namespace {

const wxString FILE_PREFIX = wxS("file://");
// Must stay in lower case, as it is compared with lowered text, and must name the same scheme as
// SCHEME.
const wxString ENGINE_PREFIX = wxS("quire-book://");

} // namespace

wxString CBookUrl::ToEngine(const wxString& url)
{
    if (url.Lower().StartsWith(FILE_PREFIX))
        return ENGINE_PREFIX + url.Mid(FILE_PREFIX.length());
    return url;
}

wxString CBookUrl::FromEngine(const wxString& url)
{
    if (url.Lower().StartsWith(ENGINE_PREFIX))
        return FILE_PREFIX + url.Mid(ENGINE_PREFIX.length());
    return url;
}

wxString CBookUrl::EngineUrlOfPath(const wxString& path)
{
    wxString escaped;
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
    return ENGINE_PREFIX + escaped;
}
