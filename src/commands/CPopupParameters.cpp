/*
 * Converts the text parameters of a popup request, by position, into the window fields of
 * CPopupRequest. The content reference is returned separately, since the caller still has to work
 * out a target from it. ReadInteger has no failure result, so malformed numbers give a value and
 * do not reject the request.
 */
#include "commands/CPopupParameters.h"

#include "commands/IViewerHost.h"

#include <algorithm>
#include <climits>

namespace Quire::Viewer {

namespace {

// The values index the parameter array directly, so their order is the request's order; the last,
// 7, is covered by Read's check against COUNT.
enum EParameter : size_t { Left, Top, Width, Height, Caption, Content, Maximized, SizingBorder };

const wxString TRUE_TEXT = wxS("true");

// The blanks that the C library's number reading skips.
bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

bool CPopupParameters::Read(const wxArrayString& params, CPopupRequest& popup, wxString& contentReference)
{
    if (params.size() < COUNT)
        return false;
    popup.m_nLeft = ReadInteger(params[Left]);
    popup.m_nTop = ReadInteger(params[Top]);
    popup.m_nWidth = ReadInteger(params[Width]);
    popup.m_nHeight = ReadInteger(params[Height]);
    popup.m_strCaption = params[Caption];
    // Only the exact text counts: "True" or "1" gives false.
    popup.m_bMaximized = params[Maximized] == TRUE_TEXT;
    popup.m_bSizingBorder = params[SizingBorder] == TRUE_TEXT;
    contentReference = params[Content];
    contentReference.Replace(wxS("$"), wxS("?"));
    return true;
}

int CPopupParameters::ReadInteger(const wxString& text)
{
    auto it = text.begin();
    while (it != text.end() && IsBlank(*it))
        ++it;
    bool negative = false;
    if (it != text.end() && (*it == '+' || *it == '-')) {
        negative = *it == '-';
        ++it;
    }
    // One past INT_MAX is enough to know that the value lies beyond either end.
    const long long limit = static_cast<long long>(INT_MAX) + 1;
    long long value = 0;
    // Clamping at each digit keeps the product within long long however many digits come:
    // "99999999999" stays at 2147483648 and ends as 2147483647, or as -2147483648 after a minus
    // sign.
    for (; it != text.end() && *it >= '0' && *it <= '9'; ++it)
        value = std::min(value * 10 + static_cast<long long>((*it).GetValue() - '0'), limit);
    if (negative)
        return static_cast<int>(std::max(-value, static_cast<long long>(INT_MIN)));
    return static_cast<int>(std::min(value, static_cast<long long>(INT_MAX)));
}

} // namespace Quire::Viewer
