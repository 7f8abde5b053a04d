/*
 * Splits its area between a tree pane and a list pane and hands a folder to both. The panes are
 * not kept in members but asked of the splitter and checked by type at each use.
 */
#include "explorer/CMainFrame.h"

#include "explorer/CFormViewLeft.h"
#include "explorer/CFormViewRight.h"

#include <wx/sizer.h>
#include <wx/splitter.h>

namespace Quire::Viewer {

CMainFrame::CMainFrame(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    m_wndSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
    // Both panes stay: a minimum size keeps the sash from closing one.
    m_wndSplitter->SetMinimumPaneSize(20);
    // Both panes are children of the splitter, which destroys them with itself.
    m_wndSplitter->SplitVertically(new CFormViewLeft(m_wndSplitter), new CFormViewRight(m_wndSplitter),
                                   LEFT_PANE_WIDTH);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_wndSplitter, 1, wxEXPAND);
    SetSizer(sizer);
}

void CMainFrame::SetFolder(const wxString& folder)
{
    m_strFolder = folder;
    // Each pane gets the folder directly, so this works before the tree is linked to the list.
    if (CFormViewLeft* left = GetLeftView())
        left->SetFolder(m_strFolder);
    if (CFormViewRight* right = GetRightView())
        right->SetFolder(m_strFolder);
}

CFormViewLeft* CMainFrame::GetLeftView() const
{
    return dynamic_cast<CFormViewLeft*>(m_wndSplitter->GetWindow1());
}

CFormViewRight* CMainFrame::GetRightView() const
{
    return dynamic_cast<CFormViewRight*>(m_wndSplitter->GetWindow2());
}

} // namespace Quire::Viewer
