#pragma once

#include "commands/IViewerHost.h"

class CQuireViewerApp;
class CQuireViewerDlg;

// The viewer's side of the commands' host: it reaches the main window, the
// desktop and other processes, and writes the trace of what passes through.
class CViewerHost : public Quire::Viewer::IViewerHost {
public:
    CViewerHost(CQuireViewerApp& app, CQuireViewerDlg& mainWindow) : m_app(app), m_mainWindow(mainWindow) {}

    void CloseMainWindow() override;
    wxString GetPageFolder() const override;
    wxString GetModuleFolder() const override;
    Quire::Viewer::EMessageAnswer ShowMessage(const wxString& text, Quire::Viewer::EMessageButtons buttons) override;
    bool OpenWithDesktop(const wxString& target, Quire::Viewer::EOpenKind kind) override;
    bool RunProcess(const wxArrayString& argv, bool wait, unsigned timeoutMs, unsigned* exitCode) override;
    bool OpenPopup(const Quire::Viewer::CPopupRequest& popup) override;
    void ShowFolder(const wxString& folder) override;
    void ExitProcess(int code) override;

private:
    CQuireViewerApp& m_app;
    CQuireViewerDlg& m_mainWindow;
};
