#pragma once

#include <wx/string.h>

// A POSIX locale name such as "ko_KR.UTF-8@euro", taken apart.
class CLocaleName {
public:
    explicit CLocaleName(const wxString& locale);

    const wxString& GetLanguage() const { return m_strLanguage; }   // "ko", lower case
    const wxString& GetTerritory() const { return m_strTerritory; } // "KR", upper case

    // The BCP 47 tag of the locale ("ko-KR"), or "en-US" for a locale that
    // names no language ("C", "POSIX", empty): web content needs a valid tag.
    wxString LanguageTag() const;

private:
    wxString m_strLanguage;
    wxString m_strTerritory;
};
