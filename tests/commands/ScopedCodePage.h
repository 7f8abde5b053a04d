#pragma once

#include "platform/CCodePageSetting.h"

// Sets the viewer's code page for the lifetime of the object, then puts back
// what was there.
class ScopedCodePage {
public:
    explicit ScopedCodePage(const wxString& iconvName) : m_old(Quire::Viewer::CCodePageSetting::Get())
    {
        Quire::Viewer::CCodePageSetting::Set(iconvName);
    }
    ~ScopedCodePage() { Quire::Viewer::CCodePageSetting::Set(m_old); }
    ScopedCodePage(const ScopedCodePage&) = delete;
    ScopedCodePage& operator=(const ScopedCodePage&) = delete;

private:
    wxString m_old;
};
