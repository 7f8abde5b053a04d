/*
 * Converts valid UTF-8 directly; otherwise GLib makes a repaired copy, which is converted and must
 * be freed here.
 */
#include "platform/FromUtf8Bytes.h"

#include <glib.h>

namespace Quire::Viewer {

wxString FromUtf8Bytes(const char* bytes)
{
    if (g_utf8_validate(bytes, -1, nullptr))
        return wxString::FromUTF8(bytes);
    gchar* valid = g_utf8_make_valid(bytes, -1);
    const wxString text = wxString::FromUTF8(valid);
    g_free(valid);
    return text;
}

} // namespace Quire::Viewer
