#include "commands/CUpdateCommand.h"

#include <stdexcept>

namespace Quire::Viewer {

void CUpdateCommand::Execute(CRequest* /*request*/)
{
    // FIXME: the update command is not built yet; fail loudly rather than pretend it ran.
    throw std::logic_error("the update command is not built yet");
}

} // namespace Quire::Viewer
