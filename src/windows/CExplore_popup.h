#pragma once

#include "browser/CExplorer_viewer.h"
#include "reader/CReaderKeys.h"

#include <wx/dialog.h>

#include <optional>

class CViewerHost;

namespace Quire::Viewer {

// A modeless window owned by the main window and filled by its own browser,
// which serves no requests and whose caption does not follow the page.
// Escape, the close box and the window manager's close end it, and it
// releases itself when its window is gone. Any number may be open. A page's
// modal dialog is the same window run modally: closing it ends the run, and
// whoever ran it releases it.
class CExplore_popup : public wxDialog {
public:
    enum class EFrame { SizingBorder, Fixed };

    // Creates the window, hidden; its pages' windows and dialogs are made
    // through `host`. With an `opener`, the window is one that the opener's
    // page opened, in the opener's web process. Null when the window or its
    // browser could not be made; the object is then released already.
    static CExplore_popup* Create(wxWindow* owner, EFrame frame, const CBrowserSettings& settings,
                                  CExplorer_viewer::EProcess process, CViewerHost& host,
                                  const CExplorer_viewer* opener = nullptr);
    ~CExplore_popup() override;

    // How many popups exist now, closed ones not yet released included.
    static size_t GetOpenCount() { return s_nOpen; }

    void NavigateTo(const wxString& url);
    CExplorer_viewer& GetBrowser() { return m_explorer; }

    // Shows a status line under the page, which tells the address of the
    // link under the pointer, as Internet Explorer's status bar did.
    void ShowStatusLine();
    // Sizes the window so that its page has `size`.
    void SetPageAreaSize(const wxSize& size);

    // Shows the window modally until it is closed.
    int RunModal();

private:
    CExplore_popup(wxWindow* owner, EFrame frame);

    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    // wxGTK loses a place set before the first show when it waits for the
    // window manager's frame size first (the viewer's first framed window
    // does): the place asked is set again at that show.
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;
    void OnFirstShow(wxShowEvent& event);
    std::optional<wxPoint> m_askedPlace;
    bool m_bShownOnce = false;

    CExplorer_viewer m_explorer;
    wxWindow* m_pStatusLine = nullptr;
    unsigned long m_nStatusHandler = 0;
    CReaderKeys m_readerKeys;
    static size_t s_nOpen;
};

} // namespace Quire::Viewer
