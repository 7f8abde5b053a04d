/*
 * Hosts a browser in a dialog window that can run modeless or modal. Create() builds the window in
 * two steps: the constructor binds the events, then the browser is made and the keys, page
 * dialogs, sizer and find bar are attached to it. Callers then add a status line if they want one,
 * set the page's size and place, and show it. Keys pass through OnCharHook() before the page, and
 * every way of closing ends in OnClose(), which either ends the modal run or destroys the window.
 */
#include "windows/CExplore_popup.h"

#include "address/CBookUrl.h"
#include "reader/CFindBar.h"
#include "windows/CPageDialog.h"
#include "windows/CResources.h"

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/webview.h>

#include <webkit2/webkit2.h>

namespace Quire::Viewer {

namespace {

long StyleOf(CExplore_popup::EFrame frame)
{
    const long fixed = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX;
    return frame == CExplore_popup::EFrame::SizingBorder ? fixed | wxRESIZE_BORDER : fixed;
}

// Runs when the pointer moves onto or off something in the page; `data` is the status line that
// ShowStatusLine() connected. Off a link the label is emptied, so the last address does not
// linger.
void OnMouseTargetChanged(WebKitWebView* /*view*/, WebKitHitTestResult* hit, guint /*modifiers*/, gpointer data)
{
    auto* line = static_cast<wxStaticText*>(data);
    const char* link = webkit_hit_test_result_context_is_link(hit) ? webkit_hit_test_result_get_link_uri(hit) : nullptr;
    line->SetLabel(link ? CBookUrl::FromEngine(wxString::FromUTF8(link)) : wxString());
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
    Bind(wxEVT_SHOW, &CExplore_popup::OnFirstShow, this);
}

void CExplore_popup::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    // A coordinate of -1 normally means "leave as it is", so a call that only sizes the window
    // records no place; with wxSIZE_ALLOW_MINUS_ONE, -1 is a real position.
    const bool placed = (x != wxDefaultCoord && y != wxDefaultCoord) || (sizeFlags & wxSIZE_ALLOW_MINUS_ONE) != 0;
    if (!m_bShownOnce && placed)
        m_askedPlace = wxPoint(x, y);
    wxDialog::DoSetSize(x, y, width, height, sizeFlags);
}

void CExplore_popup::OnFirstShow(wxShowEvent& event)
{
    event.Skip();
    if (!event.IsShown() || m_bShownOnce)
        return;
    // From here on DoSetSize() records no more places, the Move() below included. Later shows
    // leave the window where the reader put it.
    m_bShownOnce = true;
    // On that path wx reports another place by now, so the place asked
    // reaches the window before the window manager maps it.
    if (m_askedPlace && !IsMaximized() && GetPosition() != *m_askedPlace)
        Move(*m_askedPlace);
}

CExplore_popup* CExplore_popup::Create(wxWindow* owner, EFrame frame, const CBrowserSettings& settings,
                                       CExplorer_viewer::EProcess process, CViewerHost& host,
                                       const CExplorer_viewer* opener)
{
    auto* popup = new CExplore_popup(owner, frame);
    // On failure the destructor still runs and takes this window off the open count; no status
    // handler is connected yet, so it has none to remove.
    if (!popup->m_explorer.Create(popup, CExplorer_viewer::ERequests::Ignored, settings, process, opener)) {
        popup->Destroy();
        return nullptr;
    }
    // The web view exists only once the browser has been created, so the keys and the find bar get
    // it here and not in the constructor.
    popup->m_readerKeys.SetBrowser(popup->m_explorer.GetWebView());
    popup->SetIcons(CResources::ApplicationIcon());
    // A book page's window.close() closes its popup.
    popup->m_explorer.m_onCloseRequested = [popup] { popup->Close(); };
    CPageDialog::Serve(popup->m_explorer, *popup, settings, host);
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
    // The browser may outlive the status line by a moment.
    if (m_nStatusHandler)
        g_signal_handler_disconnect(m_explorer.GetWebView()->GetNativeBackend(), m_nStatusHandler);
    --s_nOpen;
}

void CExplore_popup::NavigateTo(const wxString& url)
{
    m_explorer.Navigate(url);
}

void CExplore_popup::ShowStatusLine()
{
    // A second call does nothing, so a single handler is connected and its one id is enough for
    // the destructor.
    if (m_pStatusLine)
        return;
    auto* line = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
    GetSizer()->Add(line, wxSizerFlags().Expand().Border(wxALL, FromDIP(2)));
    m_pStatusLine = line;
    m_nStatusHandler = g_signal_connect(m_explorer.GetWebView()->GetNativeBackend(), "mouse-target-changed",
                                        G_CALLBACK(OnMouseTargetChanged), line);
}

void CExplore_popup::SetPageAreaSize(const wxSize& size)
{
    const int statusLine = m_pStatusLine ? m_pStatusLine->GetBestSize().y + 2 * FromDIP(2) : 0;
    SetClientSize(size.x, size.y + statusLine);
}

int CExplore_popup::RunModal()
{
    return ShowModal();
}

void CExplore_popup::OnCharHook(wxKeyEvent& event)
{
    if (m_readerKeys.Handle(event))
        return;
    // Escape closes this popup only; Enter belongs to its page.
    if (event.GetKeyCode() == WXK_ESCAPE) {
        Close();
        return;
    }
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        // Leaving out Skip() keeps the dialog's own key handling out of it, while this call still
        // lets the key press go on to the page.
        event.DoAllowNextEvent();
        return;
    }
    event.Skip();
}

void CExplore_popup::OnClose(wxCloseEvent& /*event*/)
{
    // A modal run only ends here: RunModal() returns and its caller destroys the window.
    if (IsModal()) {
        EndModal(wxID_CANCEL);
        return;
    }
    // Released when the toolkit is next idle, which a quiet desktop may not
    // be for long; a page that opened it sees it closed only then.
    Destroy();
    wxWakeUpIdle();
}

} // namespace Quire::Viewer
