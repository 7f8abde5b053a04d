#pragma once

#include <wx/panel.h>

namespace Quire::Viewer {

class CShellListCtrl;

// The explorer's right pane: the item list, filling the pane.
class CFormViewRight : public wxPanel {
public:
    static constexpr int IDD = 104;
    static constexpr int IDC_LIST = 1003;

    explicit CFormViewRight(wxWindow* parent);

    // Lists `folder`; a path that names no folder leaves the list as it was.
    void SetFolder(const wxString& folder);

    CShellListCtrl* GetShellList() const { return m_wndList; }

private:
    CShellListCtrl* m_wndList = nullptr;
    wxString m_strFolder = wxS("/");
};

} // namespace Quire::Viewer
