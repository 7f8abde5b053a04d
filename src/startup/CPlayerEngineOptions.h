#pragma once

#include <string>
#include <vector>

// The options of WebKit's JavaScript engine that the viewer's own web
// processes run the Flash player with. WebKit's web processes inherit the
// viewer's environment, where the engine reads them (JSC_...); the programs
// the viewer starts for the reader get the reader's environment back
// (CProgramEnvironment). bench/movie_stress_bench.py measures the choice.
class CPlayerEngineOptions {
public:
    struct COption {
        std::string m_name;
        std::string m_value;
    };

    // The options, as the environment's names and values.
    static const std::vector<COption>& Options();

    // Sets each option the reader has not set in the viewer's environment.
    // Runs at start, before WebKit starts a web process and before other
    // threads.
    static void Apply();
};
