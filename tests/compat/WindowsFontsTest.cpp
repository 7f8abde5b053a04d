#include "compat/CFontAliasConfig.h"
#include "compat/CWindowsFonts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace {

struct CNameCase {
    const char* m_szName;
    const char* m_szFamily; // empty: not a Windows font the table knows
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CNameCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CNameCase& c, std::ostream* out)
{
    *out << '"' << c.m_szName << "\" -> \"" << c.m_szFamily << '"';
}

class WindowsFontsTest : public testing::TestWithParam<CNameCase> {};

TEST_P(WindowsFontsTest, NameFindsTheFamilyThatStandsInForIt)
{
    // Both sides are compared as UTF-8, so the Korean names do not depend on the locale.
    EXPECT_EQ(CWindowsFonts::FamilyOf(wxString::FromUTF8(GetParam().m_szName)).utf8_string(), GetParam().m_szFamily);
}

// Korean and English names lead to the same family, in any letter case tried. The fixed-width
// fonts ending in Che share one family, even BatangChe, whose sibling Batang has a serif one. A
// name must match whole: the first syllable of a known name finds nothing. The u8 literals fit
// const char* only before C++20, where their type became char8_t.
INSTANTIATE_TEST_SUITE_P(
    Names, WindowsFontsTest,
    testing::Values(CNameCase{u8"굴림", "NanumGothic"}, CNameCase{"Gulim", "NanumGothic"},
                    CNameCase{"GULIM", "NanumGothic"}, CNameCase{u8"돋움", "NanumGothic"},
                    CNameCase{"Dotum", "NanumGothic"}, CNameCase{u8"맑은 고딕", "NanumGothic"},
                    CNameCase{"malgun gothic", "NanumGothic"}, CNameCase{u8"바탕", "NanumMyeongjo"},
                    CNameCase{"Batang", "NanumMyeongjo"}, CNameCase{u8"궁서", "NanumMyeongjo"},
                    CNameCase{"Gungsuh", "NanumMyeongjo"}, CNameCase{u8"굴림체", "NanumGothicCoding"},
                    CNameCase{"GulimChe", "NanumGothicCoding"}, CNameCase{u8"돋움체", "NanumGothicCoding"},
                    CNameCase{"DotumChe", "NanumGothicCoding"}, CNameCase{u8"바탕체", "NanumGothicCoding"},
                    CNameCase{"BatangChe", "NanumGothicCoding"}, CNameCase{"Arial", "Liberation Sans"},
                    CNameCase{"Times New Roman", "Liberation Serif"}, CNameCase{"Courier New", "Liberation Mono"},
                    CNameCase{"Tahoma", "Liberation Sans"}, CNameCase{"Verdana", "DejaVu Sans"},
                    CNameCase{"Comic Sans MS", ""}, CNameCase{u8"굴", ""}, CNameCase{"", ""}));

TEST(WindowsFontsKindsTest, MoviesDrawInTheFamilyOfGulim)
{
    EXPECT_EQ(CWindowsFonts::MovieFamily(), wxS("NanumGothic"));
}

TEST(WindowsFontsKindsTest, EachNameIsListedOnce)
{
    // Names are lowered first because the lookup ignores letter case, so two spellings of one name
    // would compete. The insert reports false for a name already in the set.
    std::set<std::string> names;
    for (const CWindowsFonts::CEntry& entry : CWindowsFonts::Entries())
        EXPECT_TRUE(names.insert(wxString::FromUTF8(entry.m_szWindowsName).Lower().utf8_string()).second)
            << entry.m_szWindowsName;
}

TEST(FontAliasConfigTest, IncludesTheConfigurationItWouldHaveReadFirst)
{
    // The path goes into XML, so its ampersand has to be escaped, while the spaces stay.
    const std::string text = CFontAliasConfig::Text(wxS("/home/reader/my fonts & more.conf"));
    const auto include = text.find("<include ignore_missing=\"yes\">/home/reader/my fonts &amp; more.conf</include>");
    ASSERT_NE(include, std::string::npos) << text;
    // The include has to stand ahead of the aliases.
    EXPECT_LT(include, text.find("<alias"));
    // Without a path there is nothing to include, and the element is left out.
    EXPECT_EQ(CFontAliasConfig::Text(wxString()).find("<include"), std::string::npos);
}

TEST(FontAliasConfigTest, EveryNameOfTheTableIsAnAliasOfItsFamily)
{
    const std::string text = CFontAliasConfig::Text(wxS("/etc/fonts/fonts.conf"));
    for (const CWindowsFonts::CEntry& entry : CWindowsFonts::Entries()) {
        // The name is compared unescaped, so an entry containing an XML special character would
        // need escaping here too. Only the start of the alias is matched, since a default family
        // may follow.
        const std::string alias = std::string("<alias binding=\"same\"><family>") + entry.m_szWindowsName
                                  + "</family><prefer><family>" + entry.m_szFamily + "</family></prefer>";
        EXPECT_NE(text.find(alias), std::string::npos) << entry.m_szWindowsName;
    }
    // Without the family, the name keeps its kind.
    EXPECT_NE(text.find(u8"<family>바탕</family><prefer><family>NanumMyeongjo</family></prefer><default><family>serif"
                        "</family></default></alias>"),
              std::string::npos);
    EXPECT_NE(text.find("<family>Courier New</family><prefer><family>Liberation Mono</family></prefer><default>"
                        "<family>monospace</family></default></alias>"),
              std::string::npos);
    // The closing tag has 13 characters and the newline one more, so nothing may follow it.
    EXPECT_EQ(text.rfind("</fontconfig>\n"), text.size() - 14);
}

} // namespace
