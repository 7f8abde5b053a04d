#pragma once

#include <wx/string.h>

// Pages that open a window by script: the web engine ends the process when
// `window.open` gets no window back from the viewer, so book pages open it
// the way a link with a new-window target does, which the viewer turns into
// a popup. A target naming this window, its top or parent, or a frame is
// navigated in place, so its requests reach the request cycle.
class CWindowOpenScript {
public:
    // The script-message channel through which book pages ask the viewer
    // for a window of a given place and size, or to close theirs: JSON
    // texts {"command": "open", "url", "features"} and {"command": "close"}.
    static const wxString CHANNEL;

    // The script injected at document start into every frame.
    static wxString FrameScript();
};
