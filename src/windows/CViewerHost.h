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
    // A page's new window at the place and size of the features text of
    // `window.open` (empty: centred, of a common size): shown and loading
    // `url`, or, with an `opener`, made hidden in the opener's web process
    // for the engine to load and shown when its page is ready. Its browser;
    // null when none was made.
    CExplorer_viewer* OpenPageWindow(const wxString& url, const wxString& features, CExplorer_viewer* opener);
    void ShowFolder(const wxString& folder) override;
    void ExitProcess(int code) override;

private:
    // Makes a popup, hidden; `prepare` sets the window up before it is
    // sized. Null when none was made, the reader told why.
    Quire::Viewer::CExplore_popup* MakePopupWindow(const Quire::Viewer::CPopupRequest& popup,
                                                   const std::function<void(Quire::Viewer::CExplore_popup&)>& prepare,
                                                   const CExplorer_viewer* opener);
    void TracePopup(const Quire::Viewer::CPopupRequest& popup, const wxString& url);
    CBookSession& m_session;
    const CBrowserSettings& m_browserSettings;
    wxWindow& m_owner;
    std::function<void()> m_closeMainWindow;
    bool m_bToldTooManyPopups = false;
};
