/*
 * Sets environment variables for the viewer itself and checks what started programs would get in
 * their place. `SetForViewer` changes this process's environment, `Changes` lists the variables a
 * started program must see differently, and `Entries` gives that program's whole environment as
 * "NAME=value" strings. The environment is shared by the whole process, so each test uses variable
 * names of its own and sets the reader's value through `ScopedEnvironment` before it calls
 * `SetForViewer`.
 */
#include "platform/CProgramEnvironment.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace Quire::Viewer;

namespace {

// The entries of `entries` that set `name`.
std::vector<std::string> EntriesOf(const std::vector<std::string>& entries, const std::string& name)
{
    std::vector<std::string> found;
    // Position 0 limits `rfind` to a prefix test, and the "=" keeps a longer name that merely
    // begins with `name` from matching.
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(found),
                 [&](const std::string& entry) { return entry.rfind(name + "=", 0) == 0; });
    return found;
}

// The change `CProgramEnvironment::Changes` gives for `name`, if any.
std::optional<CProgramEnvironment::CVariable> ChangeOf(const std::string& name)
{
    for (const CProgramEnvironment::CVariable& change : CProgramEnvironment::Changes())
        if (change.m_name == name)
            return change;
    return std::nullopt;
}

TEST(ProgramEnvironmentTest, StartedProgramsGetTheReadersValueAndTheRestOfTheEnvironment)
{
    const char name[] = "QUIRE_TEST_OWN_SETTING";
    const struct {
        std::optional<std::string> reader;
        std::vector<std::string> entries;
    } cases[] = {
        {std::string("/home/reader/fonts.conf"), {"QUIRE_TEST_OWN_SETTING=/home/reader/fonts.conf"}},
        {std::string(""), {"QUIRE_TEST_OWN_SETTING="}},
        {std::nullopt, {}},
    };
    const ScopedEnvironment other("QUIRE_TEST_OTHER_SETTING", std::string("kept"));
    for (const auto& c : cases) {
        const std::string label = c.reader.value_or("(unset)");
        // The same name is used for all rows, so `SetForViewer` has to pick up the new reader's
        // value each time and not hold on to the previous row's.
        const ScopedEnvironment reader(name, c.reader);
        CProgramEnvironment::SetForViewer(name, "/cache/quire-viewer/fonts.conf");
        ASSERT_NE(std::getenv(name), nullptr) << label;
        EXPECT_STREQ(std::getenv(name), "/cache/quire-viewer/fonts.conf") << label;

        const std::optional<CProgramEnvironment::CVariable> change = ChangeOf(name);
        ASSERT_TRUE(change) << label;
        // Unset and empty stay distinct: `nullopt` leads to no entry at all, an empty string to
        // "NAME=".
        EXPECT_EQ(change->m_value, c.reader) << label;
        const std::vector<std::string> entries = CProgramEnvironment::Entries();
        EXPECT_EQ(EntriesOf(entries, name), c.entries) << label;
        EXPECT_EQ(EntriesOf(entries, "QUIRE_TEST_OTHER_SETTING"),
                  std::vector<std::string>{"QUIRE_TEST_OTHER_SETTING=kept"})
            << label;
    }
}

TEST(ProgramEnvironmentTest, SettingAgainKeepsTheReadersValue)
{
    const char name[] = "QUIRE_TEST_SET_TWICE";
    const ScopedEnvironment reader(name, std::string("reader"));
    CProgramEnvironment::SetForViewer(name, "first");
    // At this call the environment holds "first", the viewer's own value, which must not be
    // mistaken for the reader's.
    CProgramEnvironment::SetForViewer(name, "second");
    EXPECT_STREQ(std::getenv(name), "second");
    const std::optional<CProgramEnvironment::CVariable> change = ChangeOf(name);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->m_value, std::optional<std::string>("reader"));
}

TEST(ProgramEnvironmentTest, AValueSetSinceByOthersIsPassedOnAsItStands)
{
    const char name[] = "QUIRE_TEST_SET_SINCE";
    const ScopedEnvironment reader(name, std::string("reader"));
    CProgramEnvironment::SetForViewer(name, "viewer");
    // Goes past the class, so the current value is no longer the one it set and the reader's value
    // must not be restored over it.
    setenv(name, "later", 1);
    EXPECT_FALSE(ChangeOf(name));
    EXPECT_EQ(EntriesOf(CProgramEnvironment::Entries(), name), std::vector<std::string>{"QUIRE_TEST_SET_SINCE=later"});
}

} // namespace
