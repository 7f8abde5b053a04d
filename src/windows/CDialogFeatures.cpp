#include "windows/CDialogFeatures.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>

namespace {

// A length as IE read it: a number, then a unit (pixels when none). The
// result is in pixels at 96 per inch; -1 when the text is no length.
int PixelsOf(const wxString& value)
{
    const wxString text = value.Lower();
    size_t end = 0;
    while (end < text.length() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.'))
        ++end;
    double number = 0;
    if (end == 0 || end > 8 || !text.Left(end).ToCDouble(&number))
        return -1;
    const wxString unit = text.Mid(end).Strip(wxString::both);
    const struct {
        const char* name;
        double pixels;
    } units[] = {{"", 1}, {"px", 1}, {"em", 16}, {"pt", 96.0 / 72}, {"in", 96}, {"cm", 96 / 2.54}, {"mm", 9.6 / 2.54}};
    for (const auto& known : units) {
        if (unit == known.name)
            return static_cast<int>(std::lround(number * known.pixels));
    }
    return -1;
}

// A yes/no feature; anything but these words leaves the default.
void ReadSwitch(const wxString& value, bool& feature)
{
    const wxString word = value.Lower();
    if (word == wxS("yes") || word == wxS("1") || word == wxS("on"))
        feature = true;
    else if (word == wxS("no") || word == wxS("0") || word == wxS("off"))
        feature = false;
}

} // namespace

CDialogFeatures CDialogFeatures::Parse(const wxString& features, EKind kind)
{
    CDialogFeatures result;
    result.m_bStatus = kind == EKind::Modeless;
    // IE's separator is ";"; pages written for other browsers use "," and
    // "=" as window.open does, which IE read as well.
    wxStringTokenizer items(features, wxS(";,"));
    while (items.HasMoreTokens()) {
        const wxString item = items.GetNextToken();
        const size_t separator = item.find_first_of(wxS(":="));
        if (separator == wxString::npos)
            continue;
        const wxString name = item.Left(separator).Strip(wxString::both).Lower();
        const wxString value = item.Mid(separator + 1).Strip(wxString::both);
        if (name == wxS("dialogwidth"))
            result.m_nWidth = PixelsOf(value) >= 0 ? std::max(PixelsOf(value), MIN_SIZE) : result.m_nWidth;
        else if (name == wxS("dialogheight"))
            result.m_nHeight = PixelsOf(value) >= 0 ? std::max(PixelsOf(value), MIN_SIZE) : result.m_nHeight;
        else if (name == wxS("dialogleft"))
            result.m_nLeft = PixelsOf(value);
        else if (name == wxS("dialogtop"))
            result.m_nTop = PixelsOf(value);
        else if (name == wxS("center"))
            ReadSwitch(value, result.m_bCenter);
        else if (name == wxS("resizable"))
            ReadSwitch(value, result.m_bResizable);
        else if (name == wxS("scroll"))
            ReadSwitch(value, result.m_bScroll);
        else if (name == wxS("status"))
            ReadSwitch(value, result.m_bStatus);
    }
    return result;
}
