/*
 * Checks how the cache folder is chosen: XDG_CACHE_HOME if it is an absolute path, else ".cache"
 * under HOME, else ".cache" under the home folder in the user database. The tests set both
 * variables for each case before they call the function.
 */
#include "platform/GetCommonAppDataFolder.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <ostream>
#include <string>

using namespace Quire::Viewer;

namespace {

struct FolderCase {
    std::optional<std::string> cacheHome;
    std::optional<std::string> home;
    const char* folder;
};

void PrintTo(const FolderCase& c, std::ostream* out)
{
    *out << "XDG_CACHE_HOME=" << c.cacheHome.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)");
}

// {} leaves a variable unset and "" sets it to empty; for XDG_CACHE_HOME both lead to HOME.
// Slashes at the end are dropped, so a HOME of "/" gives "/.cache", not "//.cache".
const FolderCase FOLDER_CASES[] = {
    {"/x/cache", "/home/u", "/x/cache"},
    {"/x/cache/", "/home/u", "/x/cache"},
    {"/x/cache//", {}, "/x/cache"},
    {"", "/home/u", "/home/u/.cache"},
    {{}, "/home/u", "/home/u/.cache"},
    {{}, "/home/u/", "/home/u/.cache"},
    {{}, "/", "/.cache"},
    // The XDG base directory rules ignore relative paths.
    {"relative/cache", "/home/u", "/home/u/.cache"},
};

class GetCommonAppDataFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(GetCommonAppDataFolderTest, TakesTheUsersCacheFolder)
{
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", GetParam().cacheHome);
    const ScopedEnvironment home("HOME", GetParam().home);
    EXPECT_EQ(GetCommonAppDataFolder(), wxString::FromUTF8(GetParam().folder));
}

INSTANTIATE_TEST_SUITE_P(Cases, GetCommonAppDataFolderTest, testing::ValuesIn(FOLDER_CASES));

TEST(GetCommonAppDataFolderHomeTest, WithoutHomeAsksTheUserDatabase)
{
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    // Null stands for an unset HOME. The cast gives the list a single element type, which a bare
    // nullptr beside string literals would prevent.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
        const ScopedEnvironment cacheHome("XDG_CACHE_HOME", std::nullopt);
        const ScopedEnvironment homeVariable("HOME", home ? std::optional<std::string>(home) : std::nullopt);
        const std::string folder = entry->pw_dir;
        EXPECT_EQ(GetCommonAppDataFolder(), wxString::FromUTF8((folder == "/" ? "" : folder) + "/.cache"))
            << (home ? home : "(unset)");
    }
}

} // namespace
