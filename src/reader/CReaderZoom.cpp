/*
 * Turns the reader's zoom commands, a resized area and a new page extent into one zoom factor for
 * the browser. Commands end in Choose, which records and saves the choice, while the other
 * triggers go straight to Show. Show alone sets the browser's zoom and places the page, and does
 * nothing until SetBrowser has supplied a browser. A static level passes the main window's choice
 * on to popups.
 */
#include "reader/CReaderZoom.h"

#include "platform/GetUserConfigFolder.h"
#include "reader/CFitZoom.h"
#include "reader/CPageArea.h"
#include "reader/CZoomLevels.h"
#include "trace/CTrace.h"

#include <wx/webview.h>

#include <cmath>

// Show writes it for the main window only. It stays at 100 while that window fits its pages, so a
// popup never inherits a fitted percentage.
int CReaderZoom::s_nMainPercent = CZoomLevels::DEFAULT;

void CReaderZoom::SetBrowser(wxWebView* browser)
{
    m_pBrowser = browser;
    if (!m_pBrowser)
        return;
    m_pBrowser->Bind(wxEVT_MOUSEWHEEL, &CReaderZoom::OnMouseWheel, this);
    if (m_kind == EWindow::Popup && s_nMainPercent != CZoomLevels::DEFAULT) {
        m_nChosenPercent = s_nMainPercent;
        Show(EWhy::Window);
    }
}

void CReaderZoom::SetPageArea(CPageArea* area)
{
    m_pArea = area;
    if (!m_pArea)
        return;
    m_bFit = true;
    m_pArea->m_onResized = [this] {
        if (IsFitted())
            Show(EWhy::Window);
    };
}

void CReaderZoom::RememberFor(const wxString& bookFolder)
{
    CBookZoom memory(Quire::Viewer::GetUserConfigFolder());
    const CBookZoom::CChoice choice = memory.Load(bookFolder);
    // A remembered fit needs the page area, so SetPageArea has to run first; called later, it
    // would also replace a remembered level with fitting.
    m_bFit = choice.m_bFit && CanFit();
    m_nChosenPercent = choice.m_bFit ? CZoomLevels::DEFAULT : choice.m_nPercent;
    Show(EWhy::Window);
    // Until the folder and the memory are set here, Choose changes the zoom without saving it.
    m_strBookFolder = bookFolder;
    m_memory.emplace(memory);
}

void CReaderZoom::SetPageExtent(const CPageExtent& extent)
{
    m_extent = extent;
    if (IsFitted())
        Show(EWhy::Window);
}

void CReaderZoom::ZoomIn()
{
    // Steps from the level shown, not the one chosen: a page fitted at 83 % goes to the first step
    // above 83.
    Choose({false, CZoomLevels::Larger(m_nPercent)});
}

void CReaderZoom::ZoomOut()
{
    Choose({false, CZoomLevels::Smaller(m_nPercent)});
}

void CReaderZoom::ActualSize()
{
    Choose({false, CZoomLevels::DEFAULT});
}

void CReaderZoom::Reset()
{
    if (CanFit())
        Fit();
    else
        ActualSize();
}

void CReaderZoom::Fit()
{
    if (CanFit())
        Choose({true, CZoomLevels::DEFAULT});
}

void CReaderZoom::Choose(const CBookZoom::CChoice& choice)
{
    // The percentage counts only without fitting. Going from fitted to 100 % is a change although
    // both carry 100.
    const bool changed = choice.m_bFit != m_bFit || (!choice.m_bFit && choice.m_nPercent != m_nChosenPercent);
    m_bFit = choice.m_bFit;
    m_nChosenPercent = choice.m_nPercent;
    // Written only when the reader changed it; the choice found at start-up
    // stays as it is.
    const bool saved = m_memory && changed && m_memory->Save(m_strBookFolder, choice);
    Show(EWhy::Reader, saved);
}

void CReaderZoom::Show(EWhy why, bool saved)
{
    if (!m_pBrowser)
        return;
    // Popups open at the level the reader chose, not at a fitted one.
    if (m_kind == EWindow::Main)
        s_nMainPercent = IsFitted() ? CZoomLevels::DEFAULT : m_nChosenPercent;
    // A chosen 150 gives 1.5. Fitting replaces this below, with the computed factor for a fixed
    // page or 1.0 for one that flows or has no known extent.
    double zoom = m_nChosenPercent / 100.0;
    // A page that flows with the window stays at 100 %, filling it.
    const bool fitted = IsFitted() && m_extent && m_extent->m_bFixed;
    if (fitted) {
        const wxSize area = m_pArea->GetClientSize();
        const CFitZoom::CFit fit = CFitZoom::Compute(m_extent->m_nWidth, m_extent->m_nHeight, area.x, area.y);
        zoom = fit.m_dZoom;
        const wxColour background(m_extent->m_strBackground);
        m_pArea->Place(wxRect(fit.m_nLeft, fit.m_nTop, fit.m_nWidth, fit.m_nHeight),
                       background.IsOk() ? background : *wxWHITE);
    } else {
        if (IsFitted())
            zoom = 1.0;
        if (m_pArea)
            m_pArea->Fill();
    }
    // The factor is set as a float, so an exact comparison with the double could differ each time,
    // as for 1.1.
    if (std::abs(m_pBrowser->GetZoomFactor() - zoom) > 1e-4)
        m_pBrowser->SetZoomFactor(static_cast<float>(zoom));
    const int percent = static_cast<int>(std::lround(zoom * 100));
    // A resize from 0.831 to 0.834 updates the browser, but both round to 83, so nothing is traced
    // or reported.
    if (why != EWhy::Reader && percent == m_nPercent && fitted == m_bShownFitted)
        return;
    m_nPercent = percent;
    m_bShownFitted = fitted;
    CTrace::Instance().Write({{"event", "zoom"},
                              {"window", m_kind == EWindow::Main ? "main" : "popup"},
                              {"level", m_nPercent},
                              {"saved", saved},
                              {"fit", m_bShownFitted}});
    if (m_onChanged)
        m_onChanged();
}

void CReaderZoom::OnMouseWheel(wxMouseEvent& event)
{
    // Only Ctrl alone zooms; with Shift added, or on a sideways wheel, the event is passed on for
    // normal handling.
    if (event.GetModifiers() != wxMOD_CONTROL || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL
        || event.GetWheelRotation() == 0) {
        event.Skip();
        return;
    }
    if (event.GetWheelRotation() > 0)
        ZoomIn();
    else
        ZoomOut();
}
