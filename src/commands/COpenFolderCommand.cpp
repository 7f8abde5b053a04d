#include "commands/COpenFolderCommand.h"

#include <stdexcept>

namespace Quire::Viewer {

void COpenFolderCommand::Execute(CRequest* /*request*/)
{
    // FIXME: the file explorer is not built yet; fail loudly rather than pretend it ran.
    throw std::logic_error("the file explorer is not built yet");
}

} // namespace Quire::Viewer
