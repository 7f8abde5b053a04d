/*
 * Appends each value to one growing string, low byte first, in the layout that CSwfReader reads
 * back.
 */
#include "movie/CSwfWriter.h"

#include "movie/CMovieRefusal.h"

void CSwfWriter::U16(std::uint16_t value)
{
    U8(static_cast<std::uint8_t>(value & 0xFF));
    U8(static_cast<std::uint8_t>(value >> 8));
}

void CSwfWriter::U32(std::uint32_t value)
{
    U16(static_cast<std::uint16_t>(value & 0xFFFF));
    U16(static_cast<std::uint16_t>(value >> 16));
}

void CSwfWriter::U30(std::uint32_t value)
{
    // 300 becomes AC 02: the low seven bits with the continuation bit set, then 300 >> 7 = 2.
    while (value >= 0x80) {
        U8(static_cast<std::uint8_t>((value & 0x7FU) | 0x80U));
        value >>= 7;
    }
    U8(static_cast<std::uint8_t>(value));
}

void CSwfWriter::String(std::string_view text)
{
    m_strBytes += text;
    m_strBytes += '\0';
}

void CSwfWriter::Tag(std::uint16_t code, std::string_view body, bool longHeader)
{
    if (body.size() > 0xFFFFFFFFU)
        throw CMovieRefusal("a tag grows past 4 GB");
    // The low six bits hold the length and 0x3F announces a 32-bit one, so a 63-byte body already
    // needs the long header.
    if (!longHeader && body.size() < 0x3F) {
        U16(static_cast<std::uint16_t>(code << 6 | body.size()));
    } else {
        U16(static_cast<std::uint16_t>(code << 6 | 0x3F));
        U32(static_cast<std::uint32_t>(body.size()));
    }
    Bytes(body);
}
