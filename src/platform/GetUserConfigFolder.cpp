#include "platform/GetUserConfigFolder.h"

#include <glib.h>

namespace Quire::Viewer {

wxString GetUserConfigFolder()
{
    // GLib applies the XDG base directory rules; it reads the environment once.
    return wxString::FromUTF8(g_get_user_config_dir());
}

} // namespace Quire::Viewer
