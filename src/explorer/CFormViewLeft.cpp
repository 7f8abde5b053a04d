/*
 * Lays out one tree over the whole panel and passes folders on to it, beginning with the root as
 * soon as the panel is built.
 */
#include "explorer/CFormViewLeft.h"

#include "explorer/CShellTreeCtrl.h"

#include <wx/sizer.h>

namespace Quire::Viewer {

CFormViewLeft::CFormViewLeft(wxWindow* parent) : wxPanel(parent, IDD)
{
    m_wndTree = new CShellTreeCtrl(this, IDC_TREE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_wndTree, 1, wxEXPAND);
    SetSizer(sizer);
    m_wndTree->SelectPath(m_strFolder);
}

void CFormViewLeft::SetFolder(const wxString& folder)
{
    m_strFolder = folder;
    m_wndTree->SelectPath(m_strFolder);
}

} // namespace Quire::Viewer
