#include "reader/CReadingMemory.h"

#include "address/CBookUrl.h"
#include "toolkit/CNativeWindow.h"
#include "trace/CTrace.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/translation.h>
#include <wx/webview.h>

using Quire::Viewer::CBookUrl;

const wxString CReadingMemory::FILE_NAME = wxS("place.json");

namespace {

// Marks the capture scripts' answers among the browser's other scripts'.
int s_captureTag;

} // namespace

CReadingMemory::CReadingMemory(wxWindow& window, wxWebView& browser) : m_window(window), m_browser(browser)
{
    m_pBar = new wxPanel(&window);
    m_pBar->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    m_pContinue = new wxButton(m_pBar, wxID_ANY, wxString());
    auto* dismiss = new wxButton(m_pBar, wxID_ANY, wxS("\u00d7"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    dismiss->SetToolTip(_("Start from the beginning"));
    CNativeWindow::SetAccessibleName(*dismiss, _("Start from the beginning"));
    sizer->Add(m_pContinue, 0, wxALL, 4);
    sizer->AddStretchSpacer();
    sizer->Add(dismiss, 0, wxALL, 4);
    m_pBar->SetSizer(sizer);
    m_pBar->Hide();
    m_pContinue->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Continue("bar"); });
    dismiss->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { HideBar("dismissed"); });
    m_offerTimeout.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { HideBar("timeout"); });
    m_follow.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Read(); });
    m_browser.Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, &CReadingMemory::OnScriptResult, this);
}

void CReadingMemory::KeepFor(const wxString& dataFolder, const wxString& bookFolder, const wxString& tempPage,
                             bool always)
{
    m_strDataFolder = dataFolder;
    m_strBookFolder = bookFolder;
    m_strTempPage = tempPage;
    m_bAlways = always;
    CReadingPlace left;
    if (!dataFolder.empty() && CReadingPlace::Load(dataFolder + wxS("/") + FILE_NAME, left)
        && CReadingPlace::IsBookPage(left.m_strUrl, bookFolder, tempPage)) {
        left.KeepBookPagesOnly(bookFolder, tempPage);
        m_left = left;
    }
}

void CReadingMemory::DocumentComplete()
{
    if (m_strDataFolder.empty())
        return;
    // The start page (to offer the place left) and a page continued to (to
    // restore its frames and scroll) are read at once. Otherwise the place
    // is read from time to time, as scrolling tells no event, and kept only
    // when it changed: a book that turns pages quickly pays one read in a
    // few seconds, not one a page.
    if (m_pending)
        m_bPendingShown = true;
    if (m_bFirstDocument || m_pending)
        Read();
    if (!m_follow.IsRunning())
        m_follow.Start(FOLLOW_MS);
}

void CReadingMemory::Read()
{
    m_browser.RunScriptAsync(wxString::FromUTF8(CReadingPlace::CAPTURE_SCRIPT), &s_captureTag);
}

void CReadingMemory::Closing()
{
    m_follow.Stop();
    wxString answer;
    CReadingPlace place;
    if (!m_strDataFolder.empty() && m_browser.RunScript(wxString::FromUTF8(CReadingPlace::CAPTURE_SCRIPT), &answer)
        && CReadingPlace::Capture(answer.utf8_string(), place))
        Take(place);
}

void CReadingMemory::OnScriptResult(wxWebViewEvent& event)
{
    if (event.GetClientData() != &s_captureTag) {
        event.Skip();
        return;
    }
    CReadingPlace place;
    if (event.IsError() || !CReadingPlace::Capture(event.GetString().utf8_string(), place))
        return;
    if (m_pending && m_bPendingShown && place.m_strUrl == m_pending->m_strUrl) {
        // The page continued to has loaded: its frames and scroll follow.
        m_browser.RunScriptAsync(m_pending->RestoreScript());
        m_pending.reset();
        return;
    }
    Take(place);
    if (m_bFirstDocument) {
        m_bFirstDocument = false;
        // A book of frames starts on the page it was left at, with other
        // pages in its frames.
        if (m_left && !m_left->ShownIn(place))
            Offer();
    }
}

// Keeps the place when it is a page of the book: a request, a web page or
// the temporary page never replaces the last book page.
void CReadingMemory::Take(const CReadingPlace& shown)
{
    if (!CReadingPlace::IsBookPage(shown.m_strUrl, m_strBookFolder, m_strTempPage))
        return;
    CReadingPlace place = shown;
    place.KeepBookPagesOnly(m_strBookFolder, m_strTempPage);
    if (place.ToJson() == m_kept || !place.Save(m_strDataFolder, FILE_NAME))
        return;
    m_kept = place.ToJson();
    nlohmann::ordered_json frames = nlohmann::ordered_json::array();
    for (const CReadingPlace::CFrame& frame : place.m_frames)
        frames.push_back({{"url", TraceText(CBookUrl::FromEngine(frame.m_strUrl))}, {"y", frame.m_y}});
    CTrace::Instance().Write({{"event", "place"},
                              {"url", TraceText(CBookUrl::FromEngine(place.m_strUrl))},
                              {"y", place.m_y},
                              {"frames", frames}});
}

void CReadingMemory::Offer()
{
    if (m_bAlways) {
        Continue("always");
        return;
    }
    const wxString title = m_left->m_strTitle.empty() ? m_left->m_strUrl.AfterLast('/') : m_left->m_strTitle;
    m_pContinue->SetLabel(wxString::Format(_("Continue: %s"), title));
    m_pBar->Show();
    m_window.Layout();
    m_offerTimeout.StartOnce(OFFER_MS);
    // On the screen, where a reader's pointer (or a test's) finds it.
    const wxRect button(m_pContinue->GetScreenPosition(), m_pContinue->GetSize());
    CTrace::Instance().Write({{"event", "continue-offer"},
                              {"url", TraceText(CBookUrl::FromEngine(m_left->m_strUrl))},
                              {"title", TraceText(title)},
                              {"label", TraceText(m_pContinue->GetLabel())},
                              {"button", {button.x, button.y, button.width, button.height}}});
}

void CReadingMemory::HideBar(const char* why)
{
    m_offerTimeout.Stop();
    if (!m_pBar->IsShown())
        return;
    m_pBar->Hide();
    m_window.Layout();
    CTrace::Instance().Write({{"event", "continue-bar"}, {"shown", false}, {"why", why}});
}

void CReadingMemory::Continue(const char* how)
{
    HideBar("continued");
    if (!m_left)
        return;
    CTrace::Instance().Write({{"event", "continue"},
                              {"url", TraceText(CBookUrl::FromEngine(m_left->m_strUrl))},
                              {"how", how},
                              {"y", m_left->m_y}});
    m_pending = m_left;
    m_bPendingShown = false;
    m_left.reset();
    m_browser.LoadURL(m_pending->m_strUrl);
}
