#pragma once

// Where a page laid out for a fixed size goes in a window that fits it: the
// largest zoom at which the whole page shows, within the reader's zoom
// levels, and the page's place, centred in the window.
class CFitZoom {
public:
    struct CFit {
        double m_dZoom = 1.0;
        // The browser's place in the window, in the window's pixels: at
        // least the page's size at that zoom, so nothing scrolls.
        int m_nLeft = 0;
        int m_nTop = 0;
        int m_nWidth = 0;
        int m_nHeight = 0;
    };

    // `pageWidth` × `pageHeight` at 100 %, in a window's area of
    // `areaWidth` × `areaHeight`. An empty page or area fills the area at 100 %.
    static CFit Compute(int pageWidth, int pageHeight, int areaWidth, int areaHeight);
};
