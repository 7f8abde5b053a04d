#include "platform/GetUserStateFolder.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Quire::Viewer;

namespace {

// The XDG rules themselves are checked through the cache folder
// (GetCommonAppDataFolderTest); here, that the state folder follows them.
TEST(GetUserStateFolderTest, TakesTheUsersStateFolder)
{
    const struct {
        std::optional<std::string> stateHome;
        const char* folder;
    } cases[] = {
        {"/x/state/", "/x/state"},
        {{}, "/home/u/.local/state"},
        {"relative/state", "/home/u/.local/state"},
    };
    for (const auto& c : cases) {
        const ScopedEnvironment stateHome("XDG_STATE_HOME", c.stateHome);
        const ScopedEnvironment home("HOME", "/home/u");
        const ScopedEnvironment cacheHome("XDG_CACHE_HOME", "/x/cache");
        EXPECT_EQ(GetUserStateFolder(), wxString::FromUTF8(c.folder)) << c.stateHome.value_or("(unset)");
    }
}

} // namespace
