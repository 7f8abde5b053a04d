#pragma once

#include <string>

namespace Quire::Viewer {

// Writes all of `bytes` to the open file `descriptor`, going on after
// interrupted and partial writes. False when the system refused a write.
bool WriteAll(int descriptor, const std::string& bytes);

} // namespace Quire::Viewer
