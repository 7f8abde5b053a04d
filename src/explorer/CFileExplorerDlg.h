#pragma once

#include <wx/dialog.h>

#include <functional>

namespace Quire::Viewer {

class CMainFrame;

// The file explorer: a resizable dialog at the screen's origin, captioned
// with the folder it shows, filled by the folder tree and the item list.
// Nothing of it is kept once it closes.
class CFileExplorerDlg : public wxDialog {
public:
    static constexpr int IDD = 141;

    // `pParent` is the window the explorer is modal over.
    explicit CFileExplorerDlg(wxWindow* pParent);

    // The folder to show; takes effect when the dialog opens.
    void SetFolder(const wxString& folder);

    // Runs the explorer; every other window of the viewer is disabled until
    // it closes.
    int ShowModal() override;

    CMainFrame* GetMainFrame() const { return m_pMainFrame; }

    // Called once, when the opened explorer shows the folder.
    std::function<void()> m_onShown;

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnSize(wxSizeEvent& event);

    CMainFrame* m_pMainFrame = nullptr;
    wxString m_strFolder = wxS("/");
};

} // namespace Quire::Viewer
