#include "platform/GetUserConfigFolder.h"

#ifdef _WIN32
// FIXME: Windows asks SHGetKnownFolderPath for FOLDERID_RoamingAppData.
#error "GetUserConfigFolder has no Windows implementation yet"
#endif

#include "platform/XdgBaseFolder.h"

namespace Quire::Viewer {

wxString GetUserConfigFolder()
{
    return XdgBaseFolder("XDG_CONFIG_HOME", wxS(".config"));
}

} // namespace Quire::Viewer
