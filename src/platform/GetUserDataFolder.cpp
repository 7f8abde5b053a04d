#include "platform/GetUserDataFolder.h"

#ifdef _WIN32
// FIXME: Windows asks SHGetKnownFolderPath for FOLDERID_LocalAppData.
#error "GetUserDataFolder has no Windows implementation yet"
#endif

#include "platform/XdgBaseFolder.h"

namespace Quire::Viewer {

wxString GetUserDataFolder()
{
    return XdgBaseFolder("XDG_DATA_HOME", wxS(".local/share"));
}

} // namespace Quire::Viewer
