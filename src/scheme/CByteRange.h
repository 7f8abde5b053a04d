#pragma once

#include <cstdint>
#include <string>

// The part of a file that a request's "Range" header asks for, as an HTTP
// server answers it. The media player seeks in long videos this way; a
// header that is absent, not about bytes, malformed or asking for several
// ranges is ignored and the whole file is served, as servers may do.
struct CByteRange {
    enum class EKind {
        Whole,        // 200 with the whole file
        Part,         // 206 with m_nFirst .. m_nFirst + m_nLength - 1
        Unsatisfiable // 416: the range starts past the end of the file
    };

    static CByteRange Of(const std::string& header, std::uint64_t size);

    // The "Content-Range" value of a part ("bytes 0-9/100") or of an
    // unsatisfiable range ("bytes */100").
    std::string ContentRange(std::uint64_t size) const;

    EKind m_eKind = EKind::Whole;
    std::uint64_t m_nFirst = 0;
    std::uint64_t m_nLength = 0;
};
