#pragma once

#include <wx/string.h>

// Keeps a request link out of a frame's address. The browser goes on with a
// fragment-only navigation even when the viewer cancels it, so the frame's
// address would end in "#app:..." and Back, Forward or Reload would replay
// the command. A script in every frame remembers each move to an "#app:"
// fragment; once the viewer says that a command ran for that address, the
// frame gets its previous address back, whichever of the two comes first.
class CAddressKeeper {
public:
    // The script injected at document start into every frame.
    static wxString FrameScript();

    // The script, run in the top frame, that says a command ran for the
    // browser URL `engineUrl`.
    static wxString CommandRanScript(const wxString& engineUrl);
};
