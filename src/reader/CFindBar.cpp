/*
 * Ties a text field, a case box and buttons to the page finder and shows the finder's answers.
 * Every edit of the text or the box starts a new search, and the counts come back later through
 * m_onResult, which ShowResult turns into a label. Closing ends the search but leaves the text in
 * the field, so opening the hidden bar searches for it again. The parent is laid out anew each
 * time the bar appears or goes, as the page shares its space.
 */
#include "reader/CFindBar.h"

#include "toolkit/CNativeWindow.h"
#include "trace/CTrace.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

CFindBar::CFindBar(wxWindow* parent, wxWebView& browser) : wxPanel(parent), m_browser(browser), m_finder(browser)
{
    m_pText = new wxTextCtrl(this, wxID_ANY);
    m_pPrevious = new wxButton(this, wxID_ANY, _("Previous"));
    m_pNext = new wxButton(this, wxID_ANY, _("Next"));
    m_pMatchCase = new wxCheckBox(this, wxID_ANY, _("Match case"));
    m_pResult = new wxStaticText(this, wxID_ANY, wxString());
    m_pClose = new wxBitmapButton(this, wxID_ANY, wxArtProvider::GetBitmapBundle(wxART_CLOSE, wxART_BUTTON),
                                  wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    m_pClose->SetToolTip(_("Close the find bar"));
    // The field's label stands beside it, the close button shows an icon:
    // a screen reader gets their names from here.
    CNativeWindow::SetAccessibleName(*m_pText, _("Find text"));
    CNativeWindow::SetAccessibleName(*m_pClose, _("Close the find bar"));

    m_pLabel = new wxStaticText(this, wxID_ANY, _("Find:"));

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    const wxSizerFlags item = wxSizerFlags().CenterVertical().Border(wxALL, FromDIP(4));
    sizer->Add(m_pLabel, item);
    sizer->Add(m_pText, wxSizerFlags(item).Proportion(1));
    sizer->Add(m_pPrevious, item);
    sizer->Add(m_pNext, item);
    sizer->Add(m_pMatchCase, item);
    // The field and the result both have proportion 1, so they split the width left over by the
    // other controls equally.
    sizer->Add(m_pResult, wxSizerFlags(item).Proportion(1));
    sizer->Add(m_pClose, item);
    SetSizer(sizer);
    // Starting hidden makes the first Open take its full path: show, lay out and search.
    Hide();

    m_pText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Search(); });
    m_pMatchCase->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Search(); });
    m_pPrevious->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Previous(); });
    m_pNext->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Next(); });
    m_pClose->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    // Set once m_pResult exists, since ShowResult writes to it. The finder is a member of the bar,
    // so the captured pointer stays good for as long as the finder can call.
    m_finder.m_onResult = [this](unsigned current, unsigned count) { ShowResult(current, count); };
}

void CFindBar::Open()
{
    // On a bar already open only the focus and the selection change, so the reader keeps the
    // current match instead of starting again from the top.
    if (!IsShown()) {
        Show();
        GetParent()->Layout();
        Search();
        CTrace::Instance().Write({{"event", "find-bar"},
                                  {"open", true},
                                  {"texts",
                                   {TraceText(m_pLabel->GetLabel()), TraceText(m_pPrevious->GetLabel()),
                                    TraceText(m_pNext->GetLabel()), TraceText(m_pMatchCase->GetLabel())}},
                                  {"accessible_names",
                                   {TraceText(CNativeWindow::AccessibleName(*m_pText)),
                                    TraceText(CNativeWindow::AccessibleName(*m_pClose))}}});
    }
    m_pText->SetFocus();
    m_pText->SelectAll();
}

void CFindBar::Close()
{
    // Without this, closing a closed bar would still pull the focus to the page.
    if (!IsShown())
        return;
    m_finder.Finish();
    Hide();
    GetParent()->Layout();
    m_browser.SetFocus();
    CTrace::Instance().Write({{"event", "find-bar"}, {"open", false}});
}

bool CFindBar::HasFocusInText() const
{
    return wxWindow::FindFocus() == m_pText;
}

bool CFindBar::HasFocusInside() const
{
    // Climbs from the focused control to its ancestors, so the field, the buttons and the box all
    // count. No focus at all gives null and ends the loop at once.
    for (const wxWindow* window = wxWindow::FindFocus(); window; window = window->GetParent()) {
        if (window == this)
            return true;
    }
    return false;
}

void CFindBar::Next()
{
    m_finder.Next();
}

void CFindBar::Previous()
{
    m_finder.Previous();
}

void CFindBar::Search()
{
    m_finder.Search(m_pText->GetValue(), m_pMatchCase->GetValue());
}

void CFindBar::ShowResult(unsigned current, unsigned count)
{
    // The empty field is tested first because it also reports 0 of 0, which would otherwise read
    // as "No matches". A count of 5 with no match shown yet gives "0 of 5".
    if (m_pText->GetValue().empty())
        m_pResult->SetLabel(wxString());
    else if (count == 0)
        m_pResult->SetLabel(_("No matches"));
    else
        // TRANSLATORS: the match shown and how many the page holds, as in "2 of 5".
        m_pResult->SetLabel(wxString::Format(_("%u of %u"), current, count));
    // The label's text has changed length, so the row is arranged again.
    Layout();
    CTrace::Instance().Write({{"event", "find"},
                              {"text", TraceText(m_pText->GetValue())},
                              {"match_case", m_pMatchCase->GetValue()},
                              {"current", current},
                              {"matches", count},
                              {"label", TraceText(m_pResult->GetLabel())}});
}
