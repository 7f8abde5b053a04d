#include "explorer/CFileExplorerDlg.h"

#include "explorer/CFormViewLeft.h"
#include "explorer/CFormViewRight.h"
#include "explorer/CMainFrame.h"
#include "explorer/CShellTreeCtrl.h"

#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace Quire::Viewer {

namespace {

const wxSize DIALOG_SIZE(380, 238); // dialog units

// Gives the focus back to the widget of `owner` that had it, once the object
// goes. The toolkit does not know of the focus inside the page's browser.
class COwnerFocus {
public:
    explicit COwnerFocus(wxWindow* owner)
    {
#ifdef __WXGTK__
        if (owner && GTK_IS_WINDOW(owner->GetHandle()))
            m_pWidget = gtk_window_get_focus(GTK_WINDOW(owner->GetHandle()));
        if (m_pWidget)
            g_object_ref(m_pWidget);
#else
        m_focus = wxWindow::FindFocus();
#endif
    }

    ~COwnerFocus()
    {
#ifdef __WXGTK__
        if (!m_pWidget)
            return;
        gtk_widget_grab_focus(m_pWidget);
        g_object_unref(m_pWidget);
#else
        if (m_focus)
            m_focus->SetFocus();
#endif
    }

    COwnerFocus(const COwnerFocus&) = delete;
    COwnerFocus& operator=(const COwnerFocus&) = delete;

private:
#ifdef __WXGTK__
    GtkWidget* m_pWidget = nullptr;
#else
    wxWeakRef<wxWindow> m_focus;
#endif
};

} // namespace

CFileExplorerDlg::CFileExplorerDlg(wxWindow* pParent)
    : wxDialog(pParent, IDD, wxString(), wxPoint(0, 0), wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX)
{
#ifdef __WXGTK__
    // As a transient dialog the window manager would offer neither to
    // minimise nor to maximise it.
    gtk_window_set_type_hint(GTK_WINDOW(GetHandle()), GDK_WINDOW_TYPE_HINT_NORMAL);
    // The toolkit centres dialogs on their parent; this one keeps its place.
    gtk_window_set_position(GTK_WINDOW(GetHandle()), GTK_WIN_POS_NONE);
    gtk_window_move(GTK_WINDOW(GetHandle()), 0, 0);
#endif
    // The application icon, which the viewer's window carries.
    if (auto* owner = wxDynamicCast(pParent, wxTopLevelWindow))
        SetIcons(owner->GetIcons());
    m_pMainFrame = new CMainFrame(this);
    SetClientSize(ConvertDialogToPixels(DIALOG_SIZE));

    Bind(wxEVT_INIT_DIALOG, &CFileExplorerDlg::OnInitDialog, this);
    Bind(wxEVT_SIZE, &CFileExplorerDlg::OnSize, this);
}

void CFileExplorerDlg::SetFolder(const wxString& folder)
{
    m_strFolder = folder;
}

int CFileExplorerDlg::ShowModal()
{
    // The viewer takes no input while the explorer is open, as Windows
    // disables the owner of a modal dialog; the widget that had the focus,
    // the page's browser, gets it back afterwards, as there.
    const COwnerFocus focus(GetParent());
    const wxWindowDisabler disabler(this);
    return wxDialog::ShowModal();
}

void CFileExplorerDlg::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    m_pMainFrame->SetFolder(m_strFolder);
    // Linked only now: the requested folder reached the list directly.
    CFormViewLeft* left = m_pMainFrame->GetLeftView();
    CFormViewRight* right = m_pMainFrame->GetRightView();
    if (left && right)
        left->GetShellTree()->SetRelatedList(right->GetShellList());
    SetTitle(m_strFolder);
    CallAfter([this] {
        if (m_onShown)
            m_onShown();
    });
}

void CFileExplorerDlg::OnSize(wxSizeEvent& event)
{
    event.Skip();
    m_pMainFrame->SetSize(GetClientSize());
}

} // namespace Quire::Viewer
