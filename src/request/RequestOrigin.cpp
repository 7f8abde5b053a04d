#include "request/RequestOrigin.h"

namespace Quire::Viewer {

namespace {

// Whether `text` holds `prefix` at `at`, ASCII letters compared without
// case as URL schemes and host names are; read in place, since every
// navigation passes here.
bool HasAsciiNoCase(const wxString& text, size_t at, const char* prefix)
{
    for (; *prefix; ++prefix, ++at) {
        if (at >= text.length())
            return false;
        wxUint32 c = text[at].GetValue();
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        if (c != static_cast<unsigned char>(*prefix))
            return false;
    }
    return true;
}

// A `file:` URL of this machine: no authority, an empty one or "localhost".
bool IsLocalFileUrl(const wxString& text)
{
    if (!HasAsciiNoCase(text, 0, "file:"))
        return false;
    if (!HasAsciiNoCase(text, 5, "//"))
        return true;
    return HasAsciiNoCase(text, 7, "/") || HasAsciiNoCase(text, 7, "localhost/");
}

} // namespace

bool IsForeignRequest(const wxString& navigationText)
{
    // The prefix first: it is short, while the marker search reads the
    // whole text.
    return !IsLocalFileUrl(navigationText) && navigationText.Contains(wxS("#app:"));
}

} // namespace Quire::Viewer
