#pragma once

#include <wx/image.h>

#include <functional>

class wxWebView;

// A picture of what a browser shows, made by the engine from the page as
// drawn (not from the screen, so windows above it never appear in it).
class CViewSnapshot {
public:
    // Asks for the visible part of `view`, scaled to at most `maxWidth`
    // pixels wide; `done` gets it on the main loop, or an invalid image when
    // the engine could not draw one. The view must outlive the request.
    static void Take(wxWebView& view, int maxWidth, std::function<void(const wxImage&)> done);
};
