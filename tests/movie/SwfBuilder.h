#pragma once

#include <cstdint>
#include <string>

// Movies assembled by hand for the tests: fields, tags and actions as their
// bytes, so a case states exactly what a movie holds.
namespace SwfBuilder {

inline std::string U16(unsigned value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

inline std::string U32(std::uint32_t value)
{
    return U16(value & 0xFFFF) + U16(value >> 16);
}

inline std::string Str(const std::string& text)
{
    return text + '\0';
}

// A tag with the short header where it fits.
inline std::string Tag(unsigned code, const std::string& body)
{
    if (body.size() < 0x3F)
        return U16(code << 6 | static_cast<unsigned>(body.size())) + body;
    return U16(code << 6 | 0x3F) + U32(static_cast<std::uint32_t>(body.size())) + body;
}

inline std::string LongTag(unsigned code, const std::string& body)
{
    return U16(code << 6 | 0x3F) + U32(static_cast<std::uint32_t>(body.size())) + body;
}

// An action with a body (codes from 0x80).
inline std::string Action(unsigned code, const std::string& body)
{
    return static_cast<char>(code) + U16(static_cast<unsigned>(body.size())) + body;
}

inline std::string PushString(const std::string& text)
{
    return Action(0x96, '\0' + Str(text));
}

// An uncompressed movie: an empty stage, 12 frames a second, one frame,
// the tags and an End tag.
inline std::string Movie(int version, const std::string& tags)
{
    const std::string body = std::string(1, '\0') + U16(12 << 8) + U16(1) + tags + U16(0);
    return "FWS" + std::string(1, static_cast<char>(version)) + U32(static_cast<std::uint32_t>(8 + body.size())) + body;
}

} // namespace SwfBuilder
