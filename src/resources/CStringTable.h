#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// The viewer's string resources, by the ids the book's programs know them by.
class CStringTable {
public:
    static constexpr unsigned IDS_UPDATE_AVAILABLE = 136;
    static constexpr unsigned IDS_LATEST_VERSION = 137;

    // The string with `id`; empty text for an id that has none.
    static wxString Load(unsigned id);
};

} // namespace Quire::Viewer
