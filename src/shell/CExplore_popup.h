#pragma once

#include "shell/CExplorer_viewer.h"
#include "shell/CReaderKeys.h"

#include <wx/dialog.h>

namespace Quire::Viewer {

// A modeless window owned by the main window and filled by its own browser,
// which serves no requests and whose caption does not follow the page.
// Escape, the close box and the window manager's close end it, and it
// releases itself when its window is gone. Any number may be open.
class CExplore_popup : public wxDialog {
public:
    enum class EFrame { SizingBorder, Fixed };

    // Creates the window, hidden. False when the window or its browser
    // could not be made; the object is then released already.
    static CExplore_popup* Create(wxWindow* owner, EFrame frame, const CBrowserSettings& settings);
    ~CExplore_popup() override;

    // How many popups exist now, closed ones not yet released included.
    static size_t GetOpenCount() { return s_nOpen; }

    void NavigateTo(const wxString& url);

private:
    CExplore_popup(wxWindow* owner, EFrame frame);

    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);

    CExplorer_viewer m_explorer;
    CReaderKeys m_readerKeys;
    static size_t s_nOpen;
};

} // namespace Quire::Viewer
