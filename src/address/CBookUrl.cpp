#include "address/CBookUrl.h"

#include "address/CFileUrl.h"

namespace Quire::Viewer {

const char CBookUrl::SCHEME[] = "quire-book";
const wxString CBookUrl::PROTOCOL = wxString(SCHEME) + wxS(":");

namespace {

// Stays below PROTOCOL: the statics of one source file are initialized from top to bottom, and
// this one is built from PROTOCOL.
const wxString ENGINE_PREFIX = CBookUrl::PROTOCOL + wxS("//");

} // namespace

wxString CBookUrl::ToEngine(const wxString& url)
{
    wxString rest;
    return CFileUrl::StripPrefix(url, rest) ? ENGINE_PREFIX + rest : url;
}

wxString CBookUrl::FromEngine(const wxString& url)
{
    if (url.Lower().StartsWith(ENGINE_PREFIX))
        return CFileUrl::PREFIX + url.Mid(ENGINE_PREFIX.length());
    return url;
}

wxString CBookUrl::EngineUrlOfPath(const wxString& path)
{
    return ENGINE_PREFIX + CFileUrl::EscapePath(path);
}

} // namespace Quire::Viewer
