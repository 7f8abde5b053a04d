#pragma once

#include "reader/CBookZoom.h"

#include <wx/string.h>

#include <optional>

class wxMouseEvent;
class wxWebView;

// The zoom level of one browser of the viewer. The main window's level is
// remembered for its book and applied at start-up; a popup starts at the
// level the main window has when the popup opens.
class CReaderZoom {
public:
    enum class EWindow { Main, Popup };

    explicit CReaderZoom(EWindow kind) : m_kind(kind) {}

    // Takes `browser` and gives it the level this window starts with. Ctrl
    // with the mouse wheel zooms it from then on.
    void SetBrowser(wxWebView* browser);

    // Remembers the main window's level for the book in `bookFolder`, and
    // applies the level remembered so far.
    void RememberFor(const wxString& bookFolder);

    void ZoomIn();
    void ZoomOut();
    void Reset();

private:
    void Apply(int percent);
    void OnMouseWheel(wxMouseEvent& event);

    EWindow m_kind;
    wxWebView* m_pBrowser = nullptr;
    int m_nPercent = 100;
    std::optional<CBookZoom> m_memory;
    wxString m_strBookFolder;

    static int s_nMainPercent;
};
