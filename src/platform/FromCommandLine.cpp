/*
 * Tries UTF-8, then the locale's converter, whose empty result on failure is what sends the bytes
 * on to FromUtf8Bytes.
 */
#include "platform/FromCommandLine.h"

#include "platform/FromUtf8Bytes.h"

#include <glib.h>

namespace Quire::Viewer {

wxString FromCommandLine(const char* argument)
{
    if (g_utf8_validate(argument, -1, nullptr))
        return wxString::FromUTF8(argument);
    const wxString local(argument, wxConvLibc);
    return local.empty() ? FromUtf8Bytes(argument) : local;
}

} // namespace Quire::Viewer
