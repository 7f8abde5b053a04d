#include "platform/GetUserConfigFolder.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Quire::Viewer;

namespace {

// The XDG rules themselves are checked through the cache folder
// (GetCommonAppDataFolderTest); here, that the settings folder follows them
// and reads the environment at each call.
TEST(GetUserConfigFolderTest, TakesTheUsersSettingsFolder)
{
    const struct {
        std::optional<std::string> configHome;
        const char* folder;
    } cases[] = {
        {"/x/config/", "/x/config"},
        {{}, "/home/u/.config"},
        {"relative/config", "/home/u/.config"},
    };
    for (const auto& c : cases) {
        const ScopedEnvironment configHome("XDG_CONFIG_HOME", c.configHome);
        const ScopedEnvironment home("HOME", "/home/u");
        const ScopedEnvironment stateHome("XDG_STATE_HOME", "/x/state");
        EXPECT_EQ(GetUserConfigFolder(), wxString::FromUTF8(c.folder)) << c.configHome.value_or("(unset)");
    }
}

} // namespace
