#include "platform/GetCommonAppDataFolder.h"

#ifdef _WIN32
// FIXME: Windows asks SHGetKnownFolderPath for FOLDERID_LocalAppData.
#error "GetCommonAppDataFolder has no Windows implementation yet"
#endif

#include "platform/XdgBaseFolder.h"

namespace Quire::Viewer {

wxString GetCommonAppDataFolder()
{
    return XdgBaseFolder("XDG_CACHE_HOME", wxS(".cache"));
}

} // namespace Quire::Viewer
