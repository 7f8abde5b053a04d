/*
 * Checks three steps that settle what the viewer opens and how it reads it: parsing the command
 * line, turning a book argument into a module folder and book name, and choosing a legacy code
 * page from a locale or a written name. Options and code pages are checked with tables of plain
 * text, while book arguments are resolved against files made in a TempFolder.
 */
#include "shell/CLegacyCodePage.h"
#include "shell/CModuleLocation.h"
#include "shell/CViewerOptions.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Action = CViewerOptions::EAction;

TEST(ViewerOptionsTest, ReadsBookTraceAndEncoding)
{
    // A value may follow its option as the next argument or after "=", and a missing or empty one
    // is a usage error. The environment's trace counts only when the arguments name none: with
    // "env.jsonl" set, "--trace arg.jsonl" gives "arg.jsonl".
    const struct {
        std::vector<std::string> args;
        const char* environmentTrace;
        Action action;
        const char* book;
        const char* trace;
        const char* encoding;
    } cases[] = {
        {{}, nullptr, Action::Run, "", "", ""},
        {{"/media/cdrom/Reader.exe"}, nullptr, Action::Run, "/media/cdrom/Reader.exe", "", ""},
        {{"--trace", "t.jsonl", "book"}, nullptr, Action::Run, "book", "t.jsonl", ""},
        {{"book", "--trace=t.jsonl", "--encoding", "CP949"}, nullptr, Action::Run, "book", "t.jsonl", "CP949"},
        {{}, "env.jsonl", Action::Run, "", "env.jsonl", ""},
        {{"--trace", "arg.jsonl"}, "env.jsonl", Action::Run, "", "arg.jsonl", ""},
        {{"--", "--odd-folder"}, nullptr, Action::Run, "--odd-folder", "", ""},
        {{"book", "--help"}, nullptr, Action::Help, "", "", ""},
        {{"-V"}, nullptr, Action::Version, "", "", ""},
        {{"--trace"}, nullptr, Action::UsageError, "", "", ""},
        {{"--trace="}, nullptr, Action::UsageError, "", "", ""},
        {{"--colour"}, nullptr, Action::UsageError, "", "", ""},
        {{"-x"}, nullptr, Action::UsageError, "", "", ""},
        {{"a", "b"}, nullptr, Action::UsageError, "", "", ""},
    };
    for (const auto& c : cases) {
        const CViewerOptions options = CViewerOptions::Parse(c.args, c.environmentTrace);
        const std::string label = testing::PrintToString(c.args);
        EXPECT_EQ(options.m_action, c.action) << label;
        // For the other actions the texts in the table are placeholders, so they are not compared.
        if (c.action != Action::Run)
            continue;
        EXPECT_EQ(options.m_strBook, c.book) << label;
        EXPECT_EQ(options.m_strTrace, c.trace) << label;
        EXPECT_EQ(options.m_strEncoding, c.encoding) << label;
    }
}

TEST(BookArgumentTest, AFileIsTheBooksOwnViewerProgram)
{
    TempFolder place;
    place.MakeFile("Math/Reader.exe");
    CModuleLocation location;
    // The argument is relative, so it is taken against the second parameter, here the temporary
    // folder.
    ASSERT_TRUE(CModuleLocation::FromBookArgument(wxS("Math/Reader.exe"), place.Path(), location));
    EXPECT_EQ(location.m_strModuleFolder, place.Path("Math") + wxS("/"));
    EXPECT_EQ(location.m_strBookName, wxS("Reader"));
}

TEST(BookArgumentTest, AFolderIsNamedAfterItsOneProgramElseItself)
{
    TempFolder place;
    place.MakeFile("One/Reader.EXE");
    // The folder now holds two programs, yet "Reader" is expected: this one must not count as a
    // candidate for the book's name.
    place.MakeFile("One/ZODaziviDoviz.exe");
    place.MakeFile("Two/A.exe");
    place.MakeFile("Two/B.exe");
    // A folder whose name ends in .exe is not a program, so "None" keeps its own name.
    place.MakeFolder("None/sub.exe");
    const struct {
        const char* book;
        const char* name;
    } cases[] = {{"One", "Reader"}, {"One/", "Reader"}, {"Two", "Two"}, {"None", "None"}};
    for (const auto& c : cases) {
        CModuleLocation location;
        ASSERT_TRUE(CModuleLocation::FromBookArgument(place.Path(c.book), wxS("/"), location)) << c.book;
        // Cutting at the first slash makes "One" and "One/" expect the same folder, with exactly
        // one slash at its end.
        EXPECT_EQ(location.m_strModuleFolder, place.Path(wxString(c.book).BeforeFirst('/').utf8_string()) + wxS("/"));
        EXPECT_EQ(location.m_strBookName, c.name) << c.book;
    }
    CModuleLocation location;
    EXPECT_FALSE(CModuleLocation::FromBookArgument(place.Path("missing"), wxS("/"), location));
}

TEST(LegacyCodePageTest, FollowsTheLocaleLikeWindows)
{
    // The encoding and modifier after the language do not matter: "de_DE.UTF-8@euro" gives
    // windows-1252. The region does for Chinese, where zh_TW gives Big5 and plain zh gives GBK.
    // Locales that name no language end at windows-1252.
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
    // A name that is not a Windows code page is kept as written.
    EXPECT_EQ(CLegacyCodePage::Named(wxS("ISO-8859-15")).m_strWebCharset, wxS("ISO-8859-15"));
}

} // namespace
