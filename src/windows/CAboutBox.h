#pragma once

class wxWindow;

// The viewer's About window: its version, what it is, and the licences of
// the viewer and of the Flash player it ships. Traced ("about").
class CAboutBox {
public:
    static void Show(wxWindow& owner);
};
