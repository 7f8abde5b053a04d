#include "commands/CShellExcuteCommand.h"

#include <stdexcept>

namespace Quire::Viewer {

void CShellExcuteCommand::Execute(CRequest* /*request*/)
{
    // FIXME: opening documents and addresses is not built yet; fail loudly rather than pretend it ran.
    throw std::logic_error("opening documents and addresses is not built yet");
}

} // namespace Quire::Viewer
