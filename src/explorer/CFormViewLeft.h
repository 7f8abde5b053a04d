#pragma once

#include <wx/panel.h>

namespace Quire::Viewer {

class CShellTreeCtrl;

// The explorer's left pane: the folder tree, filling the pane.
class CFormViewLeft : public wxPanel {
public:
    static constexpr int IDD = 103;
    static constexpr int IDC_TREE = 1103;

    explicit CFormViewLeft(wxWindow* parent);

    // Expands the tree down to `folder` and selects it; a path that names no
    // folder leaves the tree as it was.
    void SetFolder(const wxString& folder);

    CShellTreeCtrl* GetShellTree() const { return m_wndTree; }

private:
    wxString m_strFolder = wxS("/");
    CShellTreeCtrl* m_wndTree = nullptr;
};

} // namespace Quire::Viewer
