/*
 * Keeps the browser's size in step with its panel in one of two modes: filling it, or standing at
 * a place the owner gave.
 */
#include "reader/CPageArea.h"

#include "toolkit/CNativeWindow.h"

#include <wx/translation.h>

CPageArea::CPageArea(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    Bind(wxEVT_SIZE, &CPageArea::OnSize, this);
}

void CPageArea::SetPage(wxWindow* page)
{
    m_pPage = page;
    // The browser's own frame around the page, which a screen reader
    // announces as the reader enters it.
    CNativeWindow::SetAccessibleName(*page, _("Book page"));
    Fill();
}

void CPageArea::Fill()
{
    // Remembered so that OnSize keeps the browser filling the area until Place is called.
    m_bFilled = true;
    if (m_pPage)
        m_pPage->SetSize(GetClientSize());
}

void CPageArea::Place(const wxRect& place, const wxColour& background)
{
    m_bFilled = false;
    // An invalid colour leaves the old background, and an unchanged one costs no repaint.
    if (background.IsOk() && background != GetBackgroundColour()) {
        SetBackgroundColour(background);
        Refresh();
    }
    if (m_pPage)
        m_pPage->SetSize(place);
}

void CPageArea::OnSize(wxSizeEvent& /*event*/)
{
    if (m_bFilled && m_pPage)
        m_pPage->SetSize(GetClientSize());
    // Called last, so the owner can work out a new place from the new size.
    if (m_onResized)
        m_onResized();
}
