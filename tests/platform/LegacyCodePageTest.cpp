/*
 * Checks that a locale, or a code page name as a user writes it, leads to two names of one code
 * page: one for web content and one for iconv.
 */
#include "platform/CLegacyCodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(LegacyCodePageTest, FollowsTheLocaleLikeWindows)
{
    // The language decides, except that zh_TW gets a different page from zh and zh_CN. Locales
    // without a language, such as "C" or an empty one, get 1252.
    const struct {
        const char* locale;
        const char* web;
        const char* iconv;
    } cases[] = {
        {"ko_KR.UTF-8", "windows-949", "CP949"},
        {"ko", "windows-949", "CP949"},
        {"ja_JP.UTF-8", "Shift_JIS", "CP932"},
        {"zh_CN.UTF-8", "GBK", "CP936"},
        {"zh_TW.UTF-8", "Big5", "CP950"},
        {"zh", "GBK", "CP936"},
        {"ru_RU.UTF-8", "windows-1251", "CP1251"},
        {"pl_PL", "windows-1250", "CP1250"},
        {"de_DE.UTF-8@euro", "windows-1252", "CP1252"},
        {"C.UTF-8", "windows-1252", "CP1252"},
        {"POSIX", "windows-1252", "CP1252"},
        {"", "windows-1252", "CP1252"},
    };
    for (const auto& c : cases) {
        const CLegacyCodePage page = CLegacyCodePage::ForLocale(c.locale);
        EXPECT_EQ(page.m_strWebCharset, c.web) << c.locale;
        EXPECT_EQ(page.m_strIconvName, c.iconv) << c.locale;
    }
}

TEST(LegacyCodePageTest, TakesTheNamesUsersWrite)
{
    for (const char* name : {"949", "cp949", "CP949", "windows-949", "Windows-949"})
        EXPECT_EQ(CLegacyCodePage::Named(name).m_strIconvName, wxS("CP949")) << name;
    // A name outside the Windows forms keeps its spelling as the web charset.
    EXPECT_EQ(CLegacyCodePage::Named(wxS("ISO-8859-15")).m_strWebCharset, wxS("ISO-8859-15"));
}

} // namespace
