#pragma once

#include <string>

// The connection to the desktop's display, opened before the toolkit starts:
// without a display the toolkit aborts, while the viewer is to end with one
// line that names the display it tried. One implementation per toolkit.
class CDisplay {
public:
    // Opens the display the environment names for a program whose windows
    // the desktop knows by `windowClass` (the desktop entry's window class);
    // the toolkit then draws on that connection. False when it cannot be
    // opened; `failure` then says which display.
    static bool Open(const char* windowClass, std::string& failure);

    // Whether the desktop has a graphics device to draw with; without one,
    // WebKit's compositing and WebGL run on a software GL.
    static bool HasGraphicsDevice();

    // Draws pages straight into their windows, without WebKit's compositing:
    // on a software GL it costs each page tens of MiB and gains no speed.
    // Takes effect for browsers made after it.
    static void DrawPagesWithoutCompositing();
};
