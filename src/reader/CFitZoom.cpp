#include "reader/CFitZoom.h"

#include "reader/CZoomLevels.h"

#include <algorithm>
#include <cmath>

CFitZoom::CFit CFitZoom::Compute(int pageWidth, int pageHeight, int areaWidth, int areaHeight)
{
    CFit fit;
    fit.m_nWidth = std::max(areaWidth, 0);
    fit.m_nHeight = std::max(areaHeight, 0);
    if (pageWidth <= 0 || pageHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return fit;
    const double largest = CZoomLevels::Steps().back() / 100.0;
    const double smallest = CZoomLevels::Steps().front() / 100.0;
    fit.m_dZoom =
        std::clamp(std::min(static_cast<double>(areaWidth) / pageWidth, static_cast<double>(areaHeight) / pageHeight),
                   smallest, largest);
    // Rounded up, so the page's last pixel is inside; a page too big even at
    // the smallest zoom gets the whole area and scrolls, as at 100 %.
    fit.m_nWidth = std::min(areaWidth, static_cast<int>(std::ceil(pageWidth * fit.m_dZoom - 1e-6)));
    fit.m_nHeight = std::min(areaHeight, static_cast<int>(std::ceil(pageHeight * fit.m_dZoom - 1e-6)));
    fit.m_nLeft = (areaWidth - fit.m_nWidth) / 2;
    fit.m_nTop = (areaHeight - fit.m_nHeight) / 2;
    return fit;
}
