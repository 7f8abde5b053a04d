#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>

typedef struct _GInputStream GInputStream;

namespace Quire::Viewer {

// A file, or a part of it, as a GIO stream that reads from disk as it is
// consumed, so that serving a long video costs no more memory than a short
// one and a seek reads only what follows it.
class CFilePartStream {
public:
    // `length` bytes of the file at `path` (its bytes on disk, whatever
    // their encoding) from byte `first` on, fewer when the file ends before;
    // null with the reason in `error` when the file cannot be read. The
    // caller owns the stream (g_object_unref).
    static GInputStream* Open(const std::string& path, std::uint64_t first, std::uint64_t length, wxString& error);
};

} // namespace Quire::Viewer
