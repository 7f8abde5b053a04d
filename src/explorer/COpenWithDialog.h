#pragma once

#include <wx/string.h>

class wxWindow;

namespace Quire::Viewer {

// The desktop's "open with" choice: the reader picks a program for a file,
// which then opens it.
class COpenWithDialog {
public:
    // Shows the choice over `parent`'s window and opens `path` with the
    // program chosen. False when none was chosen or it did not start.
    static bool Run(wxWindow* parent, const wxString& path);
};

} // namespace Quire::Viewer
