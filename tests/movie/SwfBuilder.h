#pragma once

#include <lzma.h>
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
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

// The movie compressed with zlib ("CWS").
inline std::string Deflated(const std::string& movie)
{
    uLongf size = compressBound(static_cast<uLong>(movie.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(movie.data()) + 8,
             static_cast<uLong>(movie.size() - 8));
    packed.resize(size);
    return "CWS" + movie.substr(3, 5) + packed;
}

// The movie compressed with LZMA ("ZWS"): the packed length, the coder's
// properties and its stream, as a .lzma file holds them after its header.
inline std::string Lzma(const std::string& movie)
{
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    lzma_stream encoder = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&encoder, &options) != LZMA_OK)
        throw std::runtime_error("the LZMA encoder did not start");
    std::string packed(movie.size() + 1024, '\0');
    encoder.next_in = reinterpret_cast<const std::uint8_t*>(movie.data()) + 8;
    encoder.avail_in = movie.size() - 8;
    encoder.next_out = reinterpret_cast<std::uint8_t*>(packed.data());
    encoder.avail_out = packed.size();
    while (lzma_code(&encoder, LZMA_FINISH) == LZMA_OK) {}
    packed.resize(packed.size() - encoder.avail_out);
    lzma_end(&encoder);
    // A .lzma header: 5 bytes of properties, then 8 of length.
    return "ZWS" + movie.substr(3, 5) + U32(static_cast<std::uint32_t>(packed.size() - 13)) + packed.substr(0, 5)
           + packed.substr(13);
}

} // namespace SwfBuilder
