#include "commands/CPopupCommand.h"

#include <stdexcept>

namespace Quire::Viewer {

void CPopupCommand::Execute(CRequest* /*request*/)
{
    // FIXME: the popup command is not built yet; fail loudly rather than pretend it ran.
    throw std::logic_error("the popup command is not built yet");
}

} // namespace Quire::Viewer
