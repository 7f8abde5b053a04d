#pragma once

#include "book/CBookSession.h"
#include "browser/CExplorer_viewer.h"
#include "commands/IViewerHost.h"

#include <functional>

class wxWindow;

namespace Quire::Viewer {
class CExplore_popup;
} // namespace Quire::Viewer

// The viewer's side of the commands' host: it reaches the owner window, the
// desktop and other processes, and writes the trace of what passes through.
class CViewerHost : public Quire::Viewer::IViewerHost {
public:
    // `owner` owns the windows that commands open; `closeMainWindow` closes
    // the viewer's main window as the exit command asks.
    CViewerHost(CBookSession& session, const CBrowserSettings& browserSettings, wxWindow& owner,
                std::function<void()> closeMainWindow)
        : m_session(session)
        , m_browserSettings(browserSettings)
        , m_owner(owner)
        , m_closeMainWindow(std::move(closeMainWindow))
    {
    }

    void CloseMainWindow() override;
    wxString GetPageFolder() const override;
    wxString GetModuleFolder() const override;
    wxString GetCacheFolder() const override;
    wxString GetCodePage() const override;
    bool ReadRegString(Quire::Viewer::ERegistryRoot root, const wxString& keyPath, const wxString& valueName,
                       wxString& text) override;
    Quire::Viewer::EMessageAnswer ShowMessage(const wxString& text, Quire::Viewer::EMessageButtons buttons) override;
    bool OpenWithDesktop(const wxString& target, Quire::Viewer::EOpenKind kind) override;
    bool RunProcess(const wxArrayString& argv, bool wait, unsigned timeoutMs, unsigned* exitCode) override;
    bool OpenPopup(const Quire::Viewer::CPopupRequest& popup) override;
    // Opens a popup as OpenPopup does; `prepare` sets the window up before
    // it is sized and shown and its page is loaded. Null when none was made.
    Quire::Viewer::CExplore_popup* OpenPopupWindow(const Quire::Viewer::CPopupRequest& popup,
                                                   const std::function<void(Quire::Viewer::CExplore_popup&)>& prepare);
    void ShowFolder(const wxString& folder) override;
    void ExitProcess(int code) override;

private:
    CBookSession& m_session;
    const CBrowserSettings& m_browserSettings;
    wxWindow& m_owner;
    std::function<void()> m_closeMainWindow;
    bool m_bToldTooManyPopups = false;
};
