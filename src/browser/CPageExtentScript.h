#pragma once

#include <string>

// The script that tells the main window how big a book page is laid out at
// 100 %, so that a page made for a fixed size (800 × 600, 1024 × 768) can be
// fitted to the window. It tells the viewer once the page has loaded and
// whenever its size changes afterwards, with the message
// {"command": "page-extent", "fixed", "width", "height", "background"}:
// `fixed` is false for a page that flows with the window, and `background`
// the page's own colour, to show around the fitted page.
class CPageExtentScript {
public:
    // For the top frame of every page, at document start.
    static std::string Source();
};
