/*
 * Cuts the encoding and modifier off a locale name, splits the rest at the first underscore, and
 * builds a language tag from the two parts.
 */
#include "platform/CLocaleName.h"

CLocaleName::CLocaleName(const wxString& locale)
{
    const wxString name = locale.BeforeFirst('.').BeforeFirst('@');
    m_strLanguage = name.BeforeFirst('_').Lower();
    m_strTerritory = name.AfterFirst('_').Upper();
}

wxString CLocaleName::LanguageTag() const
{
    const wxString& language = m_strLanguage;
    if (language.length() < 2 || language.length() > 3 || !language.IsAscii() || language == wxS("c"))
        return wxS("en-US");
    for (const wxUniChar c : language) {
        if (c < 'a' || c > 'z')
            return wxS("en-US");
    }
    // A territory that is not two capital letters is dropped, so "es_419" gives "es".
    bool letters = m_strTerritory.length() == 2;
    for (const wxUniChar c : m_strTerritory)
        letters = letters && c >= 'A' && c <= 'Z';
    return letters ? language + wxS("-") + m_strTerritory : language;
}
