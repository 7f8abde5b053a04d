#include "windows/CWindowFeatures.h"

#include <wx/tokenzr.h>

namespace {

// IE read a number's leading digits ("300px" is 300) and a yes/no feature
// as yes for "yes", "1" or no value at all.
int NumberOf(const wxString& value)
{
    long number = 0;
    wxString digits;
    for (const wxUniChar c : value) {
        if (c < '0' || c > '9')
            break;
        digits += c;
    }
    return !digits.empty() && digits.length() < 6 && digits.ToLong(&number) ? static_cast<int>(number) : -1;
}

bool IsYes(const wxString& value, bool named)
{
    return named && (value.empty() || value.CmpNoCase(wxS("yes")) == 0 || value == wxS("1"));
}

} // namespace

CWindowFeatures CWindowFeatures::Parse(const wxString& features)
{
    CWindowFeatures result;
    if (features.Strip(wxString::both).empty())
        return result;
    result.m_bAny = true;
    bool resizable = false;
    bool scrollbars = false;
    bool status = false;
    wxStringTokenizer items(features, wxS(","));
    while (items.HasMoreTokens()) {
        const wxString item = items.GetNextToken();
        const wxString name = item.BeforeFirst('=').Strip(wxString::both).Lower();
        const wxString value = item.Contains(wxS("=")) ? item.AfterFirst('=').Strip(wxString::both) : wxString();
        if (name == wxS("width"))
            result.m_nWidth = NumberOf(value);
        else if (name == wxS("height"))
            result.m_nHeight = NumberOf(value);
        else if (name == wxS("left"))
            result.m_nLeft = NumberOf(value);
        else if (name == wxS("top"))
            result.m_nTop = NumberOf(value);
        else if (name == wxS("resizable"))
            resizable = IsYes(value, true);
        else if (name == wxS("scrollbars"))
            scrollbars = IsYes(value, true);
        else if (name == wxS("status"))
            status = IsYes(value, true);
    }
    result.m_bResizable = resizable;
    result.m_bScrollbars = scrollbars;
    result.m_bStatus = status;
    return result;
}
