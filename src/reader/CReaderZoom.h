#pragma once

#include "browser/CExplorer_viewer.h"
#include "reader/CBookZoom.h"

#include <wx/string.h>

#include <functional>
#include <optional>

class CPageArea;
class wxMouseEvent;
class wxWebView;

// The zoom of one browser of the viewer. The main window fits a page laid
// out for a fixed size to itself (CFitZoom) and shows a page that flows at
// 100 %, unless the reader chose a level; the choice is remembered for its
// book and applied at start-up. A popup starts at the level the main window
// has when the popup opens, and never fits: it keeps the size its page asked
// for.
class CReaderZoom {
public:
    enum class EWindow { Main, Popup };

    explicit CReaderZoom(EWindow kind) : m_kind(kind) {}

    // Takes `browser` and gives it the level this window starts with. Ctrl
    // with the mouse wheel zooms it from then on.
    void SetBrowser(wxWebView* browser);

    // The main window's area that holds the browser, where fitted pages are
    // placed; without one the window does not fit pages.
    void SetPageArea(CPageArea* area);

    // Remembers the main window's choice for the book in `bookFolder`, and
    // applies the choice remembered so far.
    void RememberFor(const wxString& bookFolder);

    // How the page on display is laid out at 100 %.
    void SetPageExtent(const CPageExtent& extent);

    void ZoomIn();
    void ZoomOut();
    // 100 %.
    void ActualSize();
    // Pages fitted to the window, where it fits them; 100 % elsewhere.
    void Reset();
    void Fit();

    bool CanFit() const { return m_pArea != nullptr; }
    bool IsFitted() const { return m_bFit && CanFit(); }
    // The level shown, in per cent (a fitted page's too), and whether the
    // page shown is fitted to the window.
    int Percent() const { return m_nPercent; }
    bool ShowsFitted() const { return m_bShownFitted; }

    // After each change of the level or of fitting.
    std::function<void()> m_onChanged;

private:
    // Why the zoom is shown again: the reader chose it (traced even when it
    // stays the same), or the window, the page or start-up changed.
    enum class EWhy { Reader, Window };

    void Choose(const CBookZoom::CChoice& choice);
    void Show(EWhy why, bool saved = false);
    void OnMouseWheel(wxMouseEvent& event);

    EWindow m_kind;
    wxWebView* m_pBrowser = nullptr;
    CPageArea* m_pArea = nullptr;
    bool m_bFit = false;
    int m_nChosenPercent = 100; // the level chosen, when not fitted
    int m_nPercent = 100;       // the level shown
    bool m_bShownFitted = false;
    std::optional<CPageExtent> m_extent;
    std::optional<CBookZoom> m_memory;
    wxString m_strBookFolder;

    static int s_nMainPercent;
};
