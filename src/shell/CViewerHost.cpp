#include "shell/CViewerHost.h"

#include "shell/CQuireViewerApp.h"
#include "shell/CQuireViewerDlg.h"
#include "shell/CTrace.h"

#include <wx/msgdlg.h>

#include <unistd.h>

using namespace Quire::Viewer;

void CViewerHost::CloseMainWindow()
{
    m_mainWindow.CloseByCommand();
}

wxString CViewerHost::GetPageFolder() const
{
    return m_app.m_strPageFolder;
}

wxString CViewerHost::GetModuleFolder() const
{
    return m_app.m_strModuleFolder;
}

EMessageAnswer CViewerHost::ShowMessage(const wxString& text, EMessageButtons buttons)
{
    // The messages carry Windows line ends; the toolkit wants plain ones.
    wxString shown = text;
    shown.Replace(wxS("\r\n"), wxS("\n"));
    const bool yesNo = buttons == EMessageButtons::YesNo;
    const int answer = wxMessageBox(shown, m_app.m_strBookName, yesNo ? wxYES_NO | wxICON_QUESTION : wxOK | wxICON_EXCLAMATION,
                                    &m_mainWindow);
    const EMessageAnswer result = !yesNo ? EMessageAnswer::Ok : answer == wxYES ? EMessageAnswer::Yes : EMessageAnswer::No;
    CTrace::Instance().Write({{"event", "message"},
                              {"text", TraceText(text)},
                              {"buttons", yesNo ? "yes-no" : "ok"},
                              {"answer", result == EMessageAnswer::Ok ? "ok" : result == EMessageAnswer::Yes ? "yes" : "no"}});
    return result;
}

bool CViewerHost::OpenWithDesktop(const wxString& /*target*/, EOpenKind /*kind*/)
{
    // FIXME: opening with the desktop comes with the shell-execute command.
    return false;
}

bool CViewerHost::RunProcess(const wxArrayString& /*argv*/, bool /*wait*/, unsigned /*timeoutMs*/, unsigned* /*exitCode*/)
{
    // FIXME: running processes comes with the update command.
    return false;
}

bool CViewerHost::OpenPopup(const CPopupRequest& /*popup*/)
{
    // FIXME: the popup window comes with the popup command.
    return false;
}

void CViewerHost::ExitProcess(int code)
{
    CTrace::Instance().Write({{"event", "exit"}, {"code", code}});
    ::_exit(code);
}
