#include "commands/COpenFolderCommand.h"

#include "commands/IViewerHost.h"
#include "request/CRequest.h"

namespace Quire::Viewer {

void COpenFolderCommand::Execute(CRequest* request)
{
    // The command selection found this path to be a folder just before.
    m_host.ShowFolder(request->GetPath(m_host.GetPageFolder()));
}

} // namespace Quire::Viewer
