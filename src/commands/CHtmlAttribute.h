#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// Text put into a double-quoted HTML attribute of a page the viewer writes.
class CHtmlAttribute {
public:
    // `&`, `"`, `<` and `>` as entities, so no request or file name can add
    // markup to the page; ordinary names stay as they are.
    static wxString Escape(const wxString& value);
};

} // namespace Quire::Viewer
