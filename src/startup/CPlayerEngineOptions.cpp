#include "startup/CPlayerEngineOptions.h"

#include "platform/CProgramEnvironment.h"

#include <cstdlib>

const std::vector<CPlayerEngineOptions::COption>& CPlayerEngineOptions::Options()
{
    // The engine's optimising WebAssembly compiler, which compiles the
    // player's hottest functions again in the background while they run,
    // now and then leaves the player's memory corrupt on a loaded machine:
    // its allocator's assertions, "unreachable" while it builds its
    // ActionScript 3 globals, "Out of bounds memory access". Without it the
    // player runs on the interpreter and the baseline compiler, which
    // showed no such fault in thousands of movie starts under load.
    static const std::vector<COption> options = {{"JSC_useOMGJIT", "false"}};
    return options;
}

void CPlayerEngineOptions::Apply()
{
    // A reader (or a benchmark) who set an option chose it.
    for (const COption& option : Options())
        if (!std::getenv(option.m_name.c_str()))
            Quire::Viewer::CProgramEnvironment::SetForViewer(option.m_name, option.m_value);
}
