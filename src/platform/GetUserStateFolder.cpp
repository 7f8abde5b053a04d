#include "platform/GetUserStateFolder.h"

#ifdef _WIN32
// FIXME: Windows asks SHGetKnownFolderPath for FOLDERID_LocalAppData.
#error "GetUserStateFolder has no Windows implementation yet"
#endif

#include "platform/XdgBaseFolder.h"

namespace Quire::Viewer {

wxString GetUserStateFolder()
{
    return XdgBaseFolder("XDG_STATE_HOME", wxS(".local/state"));
}

} // namespace Quire::Viewer
