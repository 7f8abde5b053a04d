#pragma once

#include <wx/panel.h>

#include <functional>

// The part of the main window that shows the page: the browser fills it,
// or, for a page fitted to the window, sits centred in it with the page's
// own background colour around it.
class CPageArea : public wxPanel {
public:
    explicit CPageArea(wxWindow* parent);

    // The browser, made as a child of this area.
    void SetPage(wxWindow* page);

    // The browser fills the area.
    void Fill();
    // The browser at `place` (in the area's pixels), `background` around it.
    void Place(const wxRect& place, const wxColour& background);

    // After the area's size changed, with the browser still where it was.
    std::function<void()> m_onResized;

private:
    void OnSize(wxSizeEvent& event);

    wxWindow* m_pPage = nullptr;
    bool m_bFilled = true;
};
