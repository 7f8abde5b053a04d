#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Quire::Viewer {

// The environment of the programs the viewer starts: the viewer's own, except
// that variables the viewer set for its own processes only (and still holds)
// go back to what the reader gave the viewer.
class CProgramEnvironment {
public:
    // A variable as started programs get it: its value, or none to unset it.
    struct CVariable {
        std::string m_name;
        std::optional<std::string> m_value;
    };

    // Sets `name` to `value` in this process, remembering the reader's value
    // for the programs it starts. Setting it again keeps the reader's value.
    // Runs at start, before other threads.
    static void SetForViewer(const std::string& name, const std::string& value);

    // What to change in the viewer's environment for a program it starts.
    static std::vector<CVariable> Changes();

    // The whole environment for a program the viewer starts, as
    // "NAME=value" texts.
    static std::vector<std::string> Entries();
};

} // namespace Quire::Viewer
