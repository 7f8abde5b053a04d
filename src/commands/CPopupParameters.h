#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

namespace Quire::Viewer {

struct CPopupRequest;

// The parameters of a popup request: left, top, width, height, caption,
// content reference, shown maximised, kept sizing border.
class CPopupParameters {
public:
    static constexpr size_t COUNT = 8;

    // Fills the window part of `popup` and `contentReference` (every "$"
    // read as "?") from `params`. False, with both untouched, when fewer than
    // COUNT parameters came; further ones are ignored.
    static bool Read(const wxArrayString& params, CPopupRequest& popup, wxString& contentReference);

    // A decimal integer: leading blanks, one sign, then digits up to the
    // first other character; no digits give 0, a value beyond the range of
    // int the nearest end of that range.
    static int ReadInteger(const wxString& text);
};

} // namespace Quire::Viewer
