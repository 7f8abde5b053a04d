#pragma once

#include <string>

// The connection to the desktop's display, opened before the toolkit starts:
// without a display the toolkit aborts, while the viewer is to end with one
// line that names the display it tried. One implementation per toolkit.
class CDisplay {
public:
    // Opens the display the environment names for a program whose windows
    // the desktop knows by `windowClass` (the desktop entry's window class).
    // False when it cannot be opened; `failure` then says which display.
    static bool Open(const char* windowClass, std::string& failure);
};
