#include "commands/CUpdateCommand.h"

#include "commands/IViewerHost.h"
#include "platform/CFileLookup.h"
#include "resources/CStringTable.h"

namespace Quire::Viewer {

namespace {

const wxString AGENT_PROGRAM = wxS("%sZODaziviDoviz.exe");
const wxString CHECK_ARGUMENT = wxS("/count");
const wxString UPDATE_ARGUMENT = wxS("/a");
constexpr unsigned CHECK_TIMEOUT_MS = 3000;

} // namespace

void CUpdateCommand::Execute(CRequest* /*request*/)
{
    // The agent is a file of the book, whose letter case Windows ignored.
    const wxString agent = wxString::Format(AGENT_PROGRAM, m_host.GetModuleFolder());
    wxString realAgent;
    const wxString program = CFileLookup::Find(agent, &realAgent) ? realAgent : agent;

    // An agent that does not start leaves the code at 0: no update.
    unsigned exitCode = 0;
    wxArrayString check;
    check.Add(program);
    check.Add(CHECK_ARGUMENT);
    m_host.RunProcess(check, true, CHECK_TIMEOUT_MS, &exitCode);
    if (exitCode == 0) {
        m_host.ShowMessage(CStringTable::Load(CStringTable::IDS_LATEST_VERSION), EMessageButtons::Ok);
        return;
    }
    if (m_host.ShowMessage(CStringTable::Load(CStringTable::IDS_UPDATE_AVAILABLE), EMessageButtons::YesNo)
        != EMessageAnswer::Yes)
        return;
    wxArrayString update;
    update.Add(program);
    update.Add(UPDATE_ARGUMENT);
    // The agent takes over; whether it started or not, the viewer ends.
    m_host.RunProcess(update, false, 0, nullptr);
    m_host.ExitProcess(0);
}

} // namespace Quire::Viewer
