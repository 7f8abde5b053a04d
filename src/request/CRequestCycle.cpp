/*
 * Takes one navigation text from the page's notice through parsing and command choice to
 * execution, telling the listener the decision before the command runs.
 */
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
    // A busy request is reported and cancelled without running; text that selects no command skips
    // this check.
    if (command && !m_nesting.MayRun(navigationText)) {
        m_listener.RequestSelected(navigationText, ECommandKind::Busy);
        return true;
    }
    m_listener.RequestSelected(navigationText, kind);
    if (!command)
        return false;
    // Lives until Execute() has returned, so it spans cycles started from the command's own
    // message loop.
    const CRequestNesting::CRunning running(m_nesting, navigationText);
    command->Execute(&request);
    return true;
}

} // namespace Quire::Viewer
