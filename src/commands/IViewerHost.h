#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// The viewer as the commands see it: the shared paths and the only way the
// commands reach windows and the desktop. The viewer implements it; tests
// replace it, so command logic runs without a display.
class IViewerHost {
public:
    virtual ~IViewerHost() = default;

    // Closes the main window as its close box would, without closing the
    // page's document first; the viewer's run ends with it.
    virtual void CloseMainWindow() = 0;

    // The folder of the page on display, the base for relative paths.
    virtual wxString GetPageFolder() const = 0;
};

} // namespace Quire::Viewer
