/*
 * Passes the command on to the host; the request is unused.
 */
#include "commands/CExitCommand.h"

#include "commands/IViewerHost.h"

namespace Quire::Viewer {

void CExitCommand::Execute(CRequest* /*request*/)
{
    m_host.CloseMainWindow();
}

} // namespace Quire::Viewer
