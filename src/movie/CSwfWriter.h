#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Writes a movie's little-endian fields, strings and tag headers.
class CSwfWriter {
public:
    void U8(std::uint8_t value) { m_strBytes += static_cast<char>(value); }
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    // An ActionScript 3 code's variable-length integer (CSwfReader::U30).
    void U30(std::uint32_t value);
    void Bytes(std::string_view bytes) { m_strBytes += bytes; }
    // A string and its terminating zero.
    void String(std::string_view text);
    // A tag of `code` around `body`: the short header where the length
    // allows it and `longHeader` is not asked for (some players want the
    // long one on certain tags, so a rewritten tag keeps the one it had).
    void Tag(std::uint16_t code, std::string_view body, bool longHeader);

    std::size_t Size() const { return m_strBytes.size(); }
    std::string& Text() { return m_strBytes; }
    const std::string& Text() const { return m_strBytes; }

private:
    std::string m_strBytes;
};
