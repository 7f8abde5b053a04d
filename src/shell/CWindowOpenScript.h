#pragma once

#include <wx/string.h>

// Pages that open a window by script: the web engine ends the process when
// `window.open` gets no window back from the viewer, so book pages open it
// the way a link with a new-window target does, which the viewer turns into
// a popup.
class CWindowOpenScript {
public:
    // The script injected at document start into every frame.
    static wxString FrameScript();
};
