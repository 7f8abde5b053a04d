#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Reads a movie's little-endian fields and bit-packed records from a run of
// bytes; reading past its end throws CMovieRefusal.
class CSwfReader {
public:
    explicit CSwfReader(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t Position() const { return m_nPosition; }
    std::size_t Left() const { return m_bytes.size() - m_nPosition; }
    bool AtEnd() const { return m_nPosition >= m_bytes.size(); }

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    // An ActionScript 3 code's variable-length integer: seven bits a byte,
    // lowest first, at most five bytes.
    std::uint32_t U30();
    std::string_view Bytes(std::size_t count);
    std::string_view Rest() { return Bytes(Left()); }
    // A string up to its terminating zero, which is read but not returned.
    std::string_view String();

    // Bit-packed records, read whole, the reader left on the next byte.
    void SkipRect();
    void SkipMatrix();
    void SkipColorTransformWithAlpha();

private:
    std::uint32_t Bits(unsigned count);
    void SkipBits(unsigned count);
    void Align();

    std::string_view m_bytes;
    std::size_t m_nPosition = 0;
    unsigned m_nBit = 0; // bits of the current byte already read
};
