/*
 * Walks a movie's bytes with one cursor: a byte position plus the bits already taken from the
 * current byte. The whole-byte readers ignore that bit count, so they rely on each bit-packed skip
 * ending in Align. Returned views point into the caller's bytes, which must outlive them.
 */
#include "movie/CSwfReader.h"

#include "movie/CMovieRefusal.h"

std::uint8_t CSwfReader::U8()
{
    return static_cast<std::uint8_t>(Bytes(1)[0]);
}

std::uint16_t CSwfReader::U16()
{
    const std::string_view b = Bytes(2);
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[0]) | static_cast<std::uint8_t>(b[1]) << 8);
}

std::uint32_t CSwfReader::U32()
{
    const std::string_view b = Bytes(4);
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(b[static_cast<std::size_t>(i)]);
    return value;
}

std::uint32_t CSwfReader::U30()
{
    std::uint32_t value = 0;
    // Bytes AC 02 give 0x2C + (2 << 7) = 300; at shift 28 only the fifth byte's low four bits
    // still fit.
    for (unsigned shift = 0; shift < 35; shift += 7) {
        const std::uint8_t byte = U8();
        value |= static_cast<std::uint32_t>(byte & 0x7FU) << shift;
        if ((byte & 0x80U) == 0)
            return value;
    }
    throw CMovieRefusal("a variable-length integer runs past five bytes");
}

std::string_view CSwfReader::Bytes(std::size_t count)
{
    // Comparing with Left() cannot overflow on a huge count, and substr alone would quietly return
    // a shorter view.
    if (count > Left())
        throw CMovieRefusal("a record runs past the end of its tag");
    const std::string_view part = m_bytes.substr(m_nPosition, count);
    m_nPosition += count;
    return part;
}

std::string_view CSwfReader::String()
{
    const std::size_t end = m_bytes.find('\0', m_nPosition);
    if (end == std::string_view::npos)
        throw CMovieRefusal("a string has no end");
    const std::string_view text = m_bytes.substr(m_nPosition, end - m_nPosition);
    m_nPosition = end + 1;
    return text;
}

std::uint32_t CSwfReader::Bits(unsigned count)
{
    std::uint32_t value = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (AtEnd())
            throw CMovieRefusal("a record runs past the end of its tag");
        const auto byte = static_cast<std::uint8_t>(m_bytes[m_nPosition]);
        // Bits come highest first, the opposite of the byte order in U16 and U32.
        value = value << 1 | ((byte >> (7 - m_nBit)) & 1U);
        if (++m_nBit == 8) {
            m_nBit = 0;
            ++m_nPosition;
        }
    }
    return value;
}

void CSwfReader::SkipBits(unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        Bits(1);
}

void CSwfReader::SkipRect()
{
    const unsigned bits = Bits(5);
    // A width of 5 makes 5 + 20 = 25 bits, so Align drops 7 and the record spans four bytes.
    SkipBits(4 * bits);
    Align();
}

void CSwfReader::SkipMatrix()
{
    if (Bits(1) != 0) {
        const unsigned bits = Bits(5);
        SkipBits(2 * bits);
    }
    if (Bits(1) != 0) {
        const unsigned bits = Bits(5);
        SkipBits(2 * bits);
    }
    // This last pair has no presence flag; a width of 0 takes no further bits.
    const unsigned bits = Bits(5);
    SkipBits(2 * bits);
    Align();
}

void CSwfReader::SkipColorTransformWithAlpha()
{
    const bool add = Bits(1) != 0;
    const bool multiply = Bits(1) != 0;
    const unsigned bits = Bits(4);
    SkipBits(((add ? 4U : 0U) + (multiply ? 4U : 0U)) * bits);
    Align();
}

void CSwfReader::Align()
{
    // On a byte boundary nothing may move, or a whole unread byte would be lost.
    if (m_nBit != 0) {
        m_nBit = 0;
        ++m_nPosition;
    }
}
