#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// What a file of the book is to the system that would run it, read from its
// first bytes.
class CProgramFile {
public:
    enum class EKind {
        NativeExecutable, // an ELF binary or "#!" script with the executable bit
        WindowsProgram,   // starts with "MZ"
        Document,         // anything else, unreadable files included
    };

    static EKind KindOf(const wxString& path);
};

} // namespace Quire::Viewer
