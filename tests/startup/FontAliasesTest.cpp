/*
 * Checks that Install writes a fontconfig file into the given folder, points FONTCONFIG_FILE at it
 * and includes the configuration that applied before. The result is read both as text and through
 * fc-match, a child process that inherits the changed environment. The machine therefore needs
 * fc-match and the substitute fonts named here.
 */
#include "startup/CFontAliases.h"

#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(const wxString& path)
{
    std::ifstream stream(path.utf8_string());
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// What `fc-match` answers for `family` with the environment as it is.
std::string MatchedFamily(const std::string& family)
{
    // The family is put between single quotes as it is, so it must not contain one itself.
    const std::string command = "fc-match -f '%{family[0]}' '" + family + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "cannot run fc-match";
    std::string answer;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        answer += buffer;
    pclose(pipe);
    return answer;
}

TEST(FontAliasesTest, PagesNamingWindowsFontsGetTheFamiliesThatStandInForThem)
{
    TempFolder place;
    // With the variable removed, the system's file is the base. The destructor also undoes the
    // value Install sets, so later tests do not inherit it.
    ScopedEnvironment reader("FONTCONFIG_FILE", std::nullopt);
    ASSERT_TRUE(CFontAliases::Install(place.Path("cache")));
    const wxString file = place.Path("cache/fonts.conf");
    EXPECT_EQ(wxString::FromUTF8(std::getenv("FONTCONFIG_FILE")), file);
    EXPECT_NE(ReadAll(file).find("<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>"), std::string::npos);
    // Read by fontconfig itself, in a process started after.
    EXPECT_EQ(MatchedFamily(u8"굴림"), "NanumGothic");
    EXPECT_EQ(MatchedFamily(u8"바탕"), "NanumMyeongjo");
    EXPECT_EQ(MatchedFamily(u8"돋움체"), "NanumGothicCoding");
    EXPECT_EQ(MatchedFamily("Times New Roman"), "Liberation Serif");
}

TEST(FontAliasesTest, TheReadersOwnConfigurationIsIncludedNotChanged)
{
    TempFolder place;
    place.MakeFile("reader/fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    const wxString readerFile = place.Path("reader/fonts.conf");
    const std::string before = ReadAll(readerFile);
    ScopedEnvironment reader("FONTCONFIG_FILE", readerFile.utf8_string());
    EXPECT_EQ(CFontAliases::BaseConfigFile(), readerFile);
    // From here FONTCONFIG_FILE no longer names the reader's file but the one in the cache, which
    // is the state the second Install below starts from.
    ASSERT_TRUE(CFontAliases::Install(place.Path("cache")));
    EXPECT_NE(ReadAll(place.Path("cache/fonts.conf")).find(">" + readerFile.utf8_string() + "</include>"),
              std::string::npos);
    EXPECT_EQ(ReadAll(readerFile), before);
    // Started again by itself, the viewer does not include its own file.
    ASSERT_TRUE(CFontAliases::Install(place.Path("cache")));
    // The base falls back to the system's file, because the variable now names the very file being
    // written.
    EXPECT_NE(ReadAll(place.Path("cache/fonts.conf")).find(">/etc/fonts/fonts.conf</include>"), std::string::npos);
}

} // namespace
