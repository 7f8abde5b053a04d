#pragma once

#include <string>

// Which ActiveX controls the compatibility layer gives the book's pages:
// the ProgIDs that src/compat registers (registerControl) and the class ids
// of the objects it turns into the player and media elements.
class CCompatCoverage {
public:
    static bool IsKnownProgId(const std::string& progId);
    // `classId` as in `<object classid="clsid:…">`, with or without "clsid:".
    static bool IsKnownClassId(const std::string& classId);
};
