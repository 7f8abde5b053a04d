/*
 * Checks that the options for the player engine reach the viewer's own environment without leaking
 * into the programs it starts. Apply fills in the variables that are not set and leaves a value of
 * the reader's alone; CProgramEnvironment::Entries then has to list the environment as it was
 * before.
 */
#include "startup/CPlayerEngineOptions.h"

#include "platform/CProgramEnvironment.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

using Quire::Viewer::CProgramEnvironment;

namespace {

bool StartedProgramsGet(const std::string& entry)
{
    const std::vector<std::string> entries = CProgramEnvironment::Entries();
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

bool StartedProgramsSet(const std::string& name)
{
    const std::vector<std::string> entries = CProgramEnvironment::Entries();
    // The "=" belongs to the prefix, so for the name A the entry "A=1" counts and "AB=1" does not.
    return std::any_of(entries.begin(), entries.end(),
                       [&](const std::string& entry) { return entry.rfind(name + "=", 0) == 0; });
}

} // namespace

// The viewer's web processes get the options; the programs it starts for the
// reader get what the reader had, set or not.
TEST(PlayerEngineOptionsTest, OnlyTheViewersOwnProcessesRunWithTheOptions)
{
    ASSERT_FALSE(CPlayerEngineOptions::Options().empty());
    for (const bool readerSetOne : {false, true}) {
        // Clears each option for this pass, including what Apply set in the pass before. The
        // pointers are needed because ScopedEnvironment can be neither copied nor moved.
        std::vector<std::unique_ptr<ScopedEnvironment>> unset;
        for (const CPlayerEngineOptions::COption& option : CPlayerEngineOptions::Options())
            unset.push_back(std::make_unique<ScopedEnvironment>(option.m_name.c_str(), std::nullopt));
        const CPlayerEngineOptions::COption& first = CPlayerEngineOptions::Options().front();
        // Must be declared after the clearing objects. It is destroyed before them and removes its
        // value first; then they put back what the machine had. In the other order the original
        // value of this option would be lost.
        const ScopedEnvironment reader(first.m_name.c_str(),
                                       readerSetOne ? std::optional<std::string>("reader's") : std::nullopt);
        CPlayerEngineOptions::Apply();
        for (const CPlayerEngineOptions::COption& option : CPlayerEngineOptions::Options()) {
            const bool readers = readerSetOne && option.m_name == first.m_name;
            const char* value = std::getenv(option.m_name.c_str());
            ASSERT_NE(value, nullptr) << option.m_name;
            EXPECT_EQ(value, readers ? std::string("reader's") : option.m_value) << option.m_name;
            if (readers)
                EXPECT_TRUE(StartedProgramsGet(option.m_name + "=reader's")) << option.m_name;
            else
                EXPECT_FALSE(StartedProgramsSet(option.m_name)) << option.m_name;
        }
    }
}
