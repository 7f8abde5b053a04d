/*
 * Splits a POSIX locale name once, in the constructor, and builds a browser language tag from the
 * parts: de_DE.UTF-8 is kept as "de" and "DE" and gives "de-DE".
 */
#include "shell/CLocaleName.h"

CLocaleName::CLocaleName(const wxString& locale)
{
    const wxString name = locale.BeforeFirst('.').BeforeFirst('@');
    m_strLanguage = name.BeforeFirst('_').Lower();
    m_strTerritory = name.AfterFirst('_').Upper();
}

wxString CLocaleName::LanguageTag() const
{
    const wxString& language = m_strLanguage;
    // "C", "POSIX" and an empty name all end up as en-US here.
    if (language.length() < 2 || language.length() > 3 || !language.IsAscii() || language == wxS("c"))
        return wxS("en-US");
    for (const wxUniChar c : language) {
        if (c < 'a' || c > 'z')
            return wxS("en-US");
    }
    return m_strTerritory.length() == 2 && m_strTerritory.IsAscii() ? language + wxS("-") + m_strTerritory : language;
}
