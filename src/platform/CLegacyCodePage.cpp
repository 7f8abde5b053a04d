/*
 * Picks a pair of charset names, one for the browser and one for the converter, from a fixed
 * table. ForLocale searches it by the language and territory that CLocaleName takes from a locale
 * name, while Named searches it by number or label. Both copy the names out of the matching row
 * through From.
 */
#include "platform/CLegacyCodePage.h"

#include "platform/CLocaleName.h"

#include <cstdlib>

namespace {

struct CodePage {
    int number;
    const char* webCharset;
    const char* iconvName;
    const char* languages; // language codes, or language_TERRITORY, separated by blanks
};

// Positions matter: ForLocale uses index 2 for Chinese that no row lists, and Western() uses the
// last row as the fallback, so adding rows must not move either.
const CodePage CODE_PAGES[] = {
    {949, "windows-949", "CP949", "ko"},
    {932, "Shift_JIS", "CP932", "ja"},
    {936, "GBK", "CP936", "zh_CN zh_SG"},
    {950, "Big5", "CP950", "zh_TW zh_HK zh_MO"},
    {874, "windows-874", "CP874", "th"},
    {1250, "windows-1250", "CP1250", "pl cs sk hu hr sl ro sq bs"},
    {1251, "windows-1251", "CP1251", "ru uk be bg sr mk kk ky mn tt"},
    {1253, "windows-1253", "CP1253", "el"},
    {1254, "windows-1254", "CP1254", "tr az"},
    {1255, "windows-1255", "CP1255", "he"},
    {1256, "windows-1256", "CP1256", "ar fa ur"},
    {1257, "windows-1257", "CP1257", "et lv lt"},
    {1258, "windows-1258", "CP1258", "vi"},
    {1252, "windows-1252", "CP1252", ""},
};

const CodePage& Western()
{
    return CODE_PAGES[sizeof CODE_PAGES / sizeof CODE_PAGES[0] - 1];
}

CLegacyCodePage From(const CodePage& page)
{
    CLegacyCodePage result;
    result.m_strWebCharset = page.webCharset;
    result.m_strIconvName = page.iconvName;
    return result;
}

bool Lists(const char* languages, const wxString& code)
{
    // Blanks around both list and code make only whole codes match: "zh" is not found in "zh_CN
    // zh_SG".
    const wxString list = wxString(wxS(" ")) + languages + wxS(" ");
    return !code.empty() && list.Contains(wxS(" ") + code + wxS(" "));
}

} // namespace

CLegacyCodePage CLegacyCodePage::ForLocale(const wxString& locale)
{
    const CLocaleName name(locale);
    const wxString& language = name.GetLanguage();
    const wxString languageTerritory = language + wxS("_") + name.GetTerritory();
    // The exact territory is tried over the whole table first, so "zh_TW" gets 950; "ko_KR"
    // matches no row here and gets 949 from "ko" in the second pass.
    for (const CodePage& page : CODE_PAGES) {
        if (Lists(page.languages, languageTerritory))
            return From(page);
    }
    for (const CodePage& page : CODE_PAGES) {
        if (Lists(page.languages, language))
            return From(page);
    }
    // Chinese without a territory is taken as simplified.
    if (language == wxS("zh"))
        return From(CODE_PAGES[2]);
    return From(Western());
}

wxString CLegacyCodePage::EnvironmentLocale()
{
    // The first variable that is set and not empty decides, in the order POSIX gives them.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return wxString::FromUTF8(value);
    }
    return wxString();
}

CLegacyCodePage CLegacyCodePage::Named(const wxString& name)
{
    const wxString lower = name.Lower();
    for (const CodePage& page : CODE_PAGES) {
        const wxString number = wxString::Format(wxS("%d"), page.number);
        // Any spelling of a row yields the row's own labels: "932", "cp932" and "SHIFT_JIS" all
        // give "Shift_JIS" and "CP932".
        if (lower == number || lower == wxS("cp") + number || lower == wxS("windows-") + number
            || lower == wxString(page.webCharset).Lower() || lower == wxString(page.iconvName).Lower())
            return From(page);
    }
    CLegacyCodePage result;
    result.m_strWebCharset = name;
    result.m_strIconvName = name;
    return result;
}
