#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// The registry trees the viewer reads from.
enum class ERegistryRoot { LocalMachine };

// Reads the string value `valueName` of the key `keyPath` (segments joined by
// "\") under `root`. True with the value's text in `text`; false with `text`
// empty when the key or the value is missing or the value is longer than 1024
// bytes. Outside Windows the registry is the INI file
// "quire-viewer/registry.ini" in the folders of $XDG_CONFIG_DIRS (default
// /etc/xdg), with one section per key named by its full path, e.g.
// "[HKEY_LOCAL_MACHINE\SOFTWARE\Vendor\Product]".
bool ReadRegString(ERegistryRoot root, const wxString& keyPath, const wxString& valueName, wxString& text);

} // namespace Quire::Viewer
