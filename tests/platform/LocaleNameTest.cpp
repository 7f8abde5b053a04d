/*
 * Checks that a locale name is split into language and territory, and that a valid language tag is
 * built from them.
 */
#include "platform/CLocaleName.h"

#include <gtest/gtest.h>

namespace {

TEST(LocaleNameTest, TakesTheLocaleApartAndGivesAValidLanguageTag)
{
    // Encoding and "@" modifier are dropped, the language becomes lower case and the territory
    // upper case. A territory other than two letters is left out of the tag, so "ko_KOR" gives
    // "ko". An unusable language such as "k1" gives "en-US", whatever the territory.
    const struct {
        const char* locale;
        const char* language;
        const char* territory;
        const char* tag;
    } cases[] = {
        {"ko_KR.UTF-8", "ko", "KR", "ko-KR"},
        {"de_de@euro", "de", "DE", "de-DE"},
        {"EN_us.ISO-8859-1@x", "en", "US", "en-US"},
        {"ja", "ja", "", "ja"},
        {"fil_PH", "fil", "PH", "fil-PH"},
        {"zh_Hant", "zh", "HANT", "zh"},
        {"C", "c", "", "en-US"},
        {"POSIX", "posix", "", "en-US"},
        {"", "", "", "en-US"},
        {"k1_KR", "k1", "KR", "en-US"},
        {"ja_JP.eucJP", "ja", "JP", "ja-JP"},
        {"C.UTF-8", "c", "", "en-US"},
        {"ko_KOR", "ko", "KOR", "ko"},
        {"ko_1X", "ko", "1X", "ko"},
    };
    for (const auto& c : cases) {
        const CLocaleName name(wxString::FromUTF8(c.locale));
        EXPECT_EQ(name.GetLanguage(), wxString::FromUTF8(c.language)) << c.locale;
        EXPECT_EQ(name.GetTerritory(), wxString::FromUTF8(c.territory)) << c.locale;
        EXPECT_EQ(name.LanguageTag(), wxString::FromUTF8(c.tag)) << c.locale;
    }
}

} // namespace
