#pragma once

#include <wx/panel.h>

class wxSplitterWindow;

namespace Quire::Viewer {

class CFormViewLeft;
class CFormViewRight;

// The explorer's client: a splitter with the folder tree on the left and
// the item list on the right.
class CMainFrame : public wxPanel {
public:
    static constexpr int LEFT_PANE_WIDTH = 180;

    explicit CMainFrame(wxWindow* parent);

    // Hands `folder` to the tree, then to the list.
    void SetFolder(const wxString& folder);

    // The panes; null when a pane is missing or of another kind.
    CFormViewLeft* GetLeftView() const;
    CFormViewRight* GetRightView() const;

private:
    wxString m_strFolder = wxS("/");
    wxSplitterWindow* m_wndSplitter = nullptr;
};

} // namespace Quire::Viewer
