/*
 * Holds the zoom level of one browser and carries out each change to it. Keys, wheel and start-up
 * all go through Apply(), which sets the browser's factor, publishes the main window's level in a
 * static that popups read, and saves a changed level once a book is known. The browser must be set
 * first, since Apply() does nothing without one.
 */
#include "reader/CReaderZoom.h"

#include "platform/GetUserConfigFolder.h"
#include "reader/CZoomLevels.h"
#include "trace/CTrace.h"

#include <wx/webview.h>

int CReaderZoom::s_nMainPercent = CZoomLevels::DEFAULT;

void CReaderZoom::SetBrowser(wxWebView* browser)
{
    m_pBrowser = browser;
    if (!m_pBrowser)
        return;
    m_pBrowser->Bind(wxEVT_MOUSEWHEEL, &CReaderZoom::OnMouseWheel, this);
    // At 100 a popup already has the right level, so nothing is applied or traced.
    if (m_kind == EWindow::Popup && s_nMainPercent != CZoomLevels::DEFAULT)
        Apply(s_nMainPercent);
}

void CReaderZoom::RememberFor(const wxString& bookFolder)
{
    CBookZoom memory(Quire::Viewer::GetUserConfigFolder());
    const int percent = memory.Load(bookFolder);
    if (percent != m_nPercent)
        Apply(percent);
    // The memory is set after Apply(), which therefore does not write the level just loaded back
    // to the file.
    m_strBookFolder = bookFolder;
    m_memory.emplace(memory);
}

void CReaderZoom::ZoomIn()
{
    Apply(CZoomLevels::Larger(m_nPercent));
}

void CReaderZoom::ZoomOut()
{
    Apply(CZoomLevels::Smaller(m_nPercent));
}

void CReaderZoom::Reset()
{
    Apply(CZoomLevels::DEFAULT);
}

void CReaderZoom::Apply(int percent)
{
    if (!m_pBrowser)
        return;
    const bool changed = percent != m_nPercent;
    m_nPercent = percent;
    m_pBrowser->SetZoomFactor(static_cast<float>(percent) / 100.0f);
    if (m_kind == EWindow::Main)
        s_nMainPercent = percent;
    // Written only when the reader changed it; the level found at start-up stays as it is.
    bool saved = false;
    // Zooming in at 300 gives 300 again, which counts as unchanged and spares a write.
    if (m_memory && changed)
        saved = m_memory->Save(m_strBookFolder, percent);
    CTrace::Instance().Write({{"event", "zoom"},
                              {"window", m_kind == EWindow::Main ? "main" : "popup"},
                              {"level", percent},
                              {"saved", saved}});
}

void CReaderZoom::OnMouseWheel(wxMouseEvent& event)
{
    // Other wheel turns are skipped so that the page still scrolls. The match is exact: Ctrl with
    // Shift is passed on too.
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
