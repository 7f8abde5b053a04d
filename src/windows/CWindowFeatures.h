#pragma once

#include <wx/string.h>

// The features text of `window.open(url, name, features)` as Internet
// Explorer read it: "width=300,height=200,left=50,top=40,resizable=yes".
// Sizes are of the page's area, in pixels; without a features text IE gave
// its default window, and with one, every yes/no feature it does not name
// is "no". Tool bar and menu bar are not read: the viewer's popups have
// neither.
struct CWindowFeatures {
    static CWindowFeatures Parse(const wxString& features);

    bool m_bAny = false; // a features text was given
    int m_nWidth = -1;   // -1: not given
    int m_nHeight = -1;
    int m_nLeft = -1;
    int m_nTop = -1;
    bool m_bResizable = true;
    bool m_bScrollbars = true;
    bool m_bStatus = true;
};
