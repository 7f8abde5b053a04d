/*
 * Lays out one list over the whole panel and passes folders on to it, beginning with the root as
 * soon as the panel is built.
 */
#include "explorer/CFormViewRight.h"

#include "explorer/CShellListCtrl.h"

#include <wx/sizer.h>

namespace Quire::Viewer {

CFormViewRight::CFormViewRight(wxWindow* parent) : wxPanel(parent, IDD)
{
    m_wndList = new CShellListCtrl(this, IDC_LIST);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_wndList, 1, wxEXPAND);
    SetSizer(sizer);
    m_wndList->DisplayFolder(m_strFolder);
}

void CFormViewRight::SetFolder(const wxString& folder)
{
    m_strFolder = folder;
    m_wndList->DisplayFolder(m_strFolder);
}

} // namespace Quire::Viewer
