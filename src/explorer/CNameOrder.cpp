#include "explorer/CNameOrder.h"

#include "platform/CDesktopText.h"

namespace Quire::Viewer {

namespace {

bool IsDigit(wxChar c)
{
    return c >= wxS('0') && c <= wxS('9');
}

// Letter case the Unicode way, whatever the locale; most names are ASCII,
// which needs no table.
wxChar Fold(wxChar c)
{
    if (c < 0x80)
        return c >= wxS('A') && c <= wxS('Z') ? static_cast<wxChar>(c + (wxS('a') - wxS('A'))) : c;
    return CDesktopText::ToLower(c);
}

// Compares the digit runs that start at `a` and `b` by value and moves both
// past them.
int CompareNumbers(const wxChar*& a, const wxChar*& b)
{
    while (*a == wxS('0'))
        ++a;
    while (*b == wxS('0'))
        ++b;
    int firstDifference = 0;
    for (; IsDigit(*a) && IsDigit(*b); ++a, ++b) {
        if (!firstDifference && *a != *b)
            firstDifference = *a < *b ? -1 : 1;
    }
    // The longer run of significant digits is the larger number.
    if (IsDigit(*a))
        return 1;
    if (IsDigit(*b))
        return -1;
    return firstDifference;
}

int CompareLoosely(const wxString& first, const wxString& second)
{
    const wxChar* a = first.wc_str();
    const wxChar* b = second.wc_str();
    while (*a && *b) {
        if (IsDigit(*a) && IsDigit(*b)) {
            if (const int byValue = CompareNumbers(a, b))
                return byValue;
            continue;
        }
        const wxChar lowerA = Fold(*a);
        const wxChar lowerB = Fold(*b);
        if (lowerA != lowerB)
            return lowerA < lowerB ? -1 : 1;
        ++a;
        ++b;
    }
    return *a ? 1 : *b ? -1 : 0;
}

} // namespace

int CNameOrder::Compare(const wxString& a, const wxString& b)
{
    if (const int loose = CompareLoosely(a, b))
        return loose;
    return a.compare(b);
}

} // namespace Quire::Viewer
