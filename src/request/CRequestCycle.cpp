#include "request/CRequestCycle.h"

#include "commands/IQRCommand.h"
#include "request/CRequest.h"
#include "request/CRequestParser.h"

namespace Quire::Viewer {

bool CRequestCycle::Run(const wxString& navigationText)
{
    m_listener.NotifyPage();
    CRequestParser parser;
    CRequest request;
    parser.Parse(navigationText, &request);
    ECommandKind kind = ECommandKind::None;
    const auto command = parser.CreateCommand(m_host, kind);
    m_listener.RequestSelected(navigationText, kind);
    if (!command)
        return false;
    command->Execute(&request);
    return true;
}

} // namespace Quire::Viewer
