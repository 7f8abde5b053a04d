/*
 * Keeps one process-wide code page name in a function-local static, built as "CP1252" on first
 * use.
 */
#include "platform/CCodePageSetting.h"

namespace Quire::Viewer {

namespace {

wxString& Active()
{
    static wxString iconvName = wxS("CP1252");
    return iconvName;
}

} // namespace

void CCodePageSetting::Set(const wxString& iconvName)
{
    Active() = iconvName;
}

wxString CCodePageSetting::Get()
{
    return Active();
}

} // namespace Quire::Viewer
