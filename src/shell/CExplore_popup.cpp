/*
 * Builds a popup in two steps, because its browser can fail to start: the private constructor
 * makes the dialog, and Create fills it with the web view and the find bar. Keys pass through
 * OnCharHook before the page gets them. Escape, the page's own close request and the close box all
 * meet in OnClose, which destroys the window. s_nOpen counts from constructor to destructor.
 */
#include "shell/CExplore_popup.h"

#include "shell/CFindBar.h"
#include "shell/CResources.h"

#include <wx/sizer.h>
#include <wx/webview.h>

namespace Quire::Viewer {

namespace {

long StyleOf(CExplore_popup::EFrame frame)
{
    const long fixed = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX;
    return frame == CExplore_popup::EFrame::SizingBorder ? fixed | wxRESIZE_BORDER : fixed;
}

} // namespace

size_t CExplore_popup::s_nOpen = 0;

CExplore_popup::CExplore_popup(wxWindow* owner, EFrame frame)
    : wxDialog(owner, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, StyleOf(frame))
    , m_readerKeys(*this, CReaderKeys::EWindow::Popup)
{
    ++s_nOpen;
    Bind(wxEVT_CHAR_HOOK, &CExplore_popup::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CExplore_popup::OnClose, this);
}

CExplore_popup* CExplore_popup::Create(wxWindow* owner, EFrame frame, const CBrowserSettings& settings)
{
    auto* popup = new CExplore_popup(owner, frame);
    if (!popup->m_explorer.Create(popup, CExplorer_viewer::ERequests::Ignored, settings)) {
        // wxWidgets deletes a destroyed dialog later, when idle, so even a failed popup counts in
        // s_nOpen until then.
        popup->Destroy();
        return nullptr;
    }
    popup->m_readerKeys.SetBrowser(popup->m_explorer.GetWebView());
    popup->SetIcons(CResources::ApplicationIcon());
    // A book page's window.close() closes its popup.
    popup->m_explorer.m_onCloseRequested = [popup] { popup->Close(); };
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(popup->m_explorer.GetWebView(), 1, wxEXPAND);
    auto* findBar = new CFindBar(popup, *popup->m_explorer.GetWebView());
    sizer->Add(findBar, 0, wxEXPAND);
    popup->m_readerKeys.SetFindBar(findBar);
    popup->SetSizer(sizer);
    return popup;
}

CExplore_popup::~CExplore_popup()
{
    --s_nOpen;
}

void CExplore_popup::NavigateTo(const wxString& url)
{
    m_explorer.Navigate(url);
}

void CExplore_popup::OnCharHook(wxKeyEvent& event)
{
    // Asked first, so a key it takes, even Escape, has no further effect here.
    if (m_readerKeys.Handle(event))
        return;
    // Escape closes this popup only; Enter belongs to its page.
    if (event.GetKeyCode() == WXK_ESCAPE) {
        Close();
        return;
    }
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        // Without Skip no further hook handler gets Enter, while this call still lets the ordinary
        // key events be generated for the window that has the focus.
        event.DoAllowNextEvent();
        return;
    }
    event.Skip();
}

void CExplore_popup::OnClose(wxCloseEvent& /*event*/)
{
    // By default a modeless wxDialog is only hidden on close; without this, closed popups would
    // stay in memory and in the count.
    Destroy();
}

} // namespace Quire::Viewer
