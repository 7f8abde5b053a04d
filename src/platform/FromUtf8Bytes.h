#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// Text from bytes that should be UTF-8 (names on disk, arguments), with
// each byte that is not valid UTF-8 shown as U+FFFD. wx's own decoding lets
// some invalid sequences through as characters outside Unicode, which it
// then refuses to convert back.
wxString FromUtf8Bytes(const char* bytes);

} // namespace Quire::Viewer
