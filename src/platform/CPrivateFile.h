#pragma once

#include <wx/string.h>

#include <string>

namespace Quire::Viewer {

// Files that only their user may read or replace, written whole or not at all.
class CPrivateFile {
public:
    // Writes `bytes` as the file `name` in the absolute `folder`, which is
    // created private to the user (0700, missing folders above it too).
    // Refuses a folder that is a symbolic link, is owned by another user or
    // that others may write. The file (0600) replaces any earlier one in one
    // step, so a reader sees the old content or the new, never a part. False
    // when the file was not written; then nothing of it is left behind.
    static bool Write(const wxString& folder, const wxString& name, const std::string& bytes);
};

} // namespace Quire::Viewer
