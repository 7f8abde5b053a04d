#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ActionScript 3 code blocks (ABC) assembled by hand for the tests: each
// pool as its bytes, so a case states exactly what a block holds.
namespace AbcBuilder {

inline std::string U30(std::uint32_t value)
{
    std::string out;
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    return out + static_cast<char>(value);
}

// A pool's count (entry 0 is implied) and its entries.
inline std::string Pool(const std::vector<std::string>& entries)
{
    std::string out = U30(static_cast<std::uint32_t>(entries.size() + 1));
    for (const std::string& entry : entries)
        out += entry;
    return out;
}

inline std::string Strings(const std::vector<std::string>& strings)
{
    std::vector<std::string> entries;
    for (const std::string& text : strings)
        entries.push_back(U30(static_cast<std::uint32_t>(text.size())) + text);
    return Pool(entries);
}

const std::uint8_t PACKAGE = 0x16;

inline std::string Ns(std::uint8_t kind, std::uint32_t name)
{
    return static_cast<char>(kind) + U30(name);
}

inline std::string Set(const std::vector<std::uint32_t>& namespaces)
{
    std::string out = U30(static_cast<std::uint32_t>(namespaces.size()));
    for (const std::uint32_t ns : namespaces)
        out += U30(ns);
    return out;
}

inline std::string QName(std::uint32_t ns, std::uint32_t name)
{
    return '\x07' + U30(ns) + U30(name);
}

inline std::string Multiname(std::uint32_t name, std::uint32_t set)
{
    return '\x09' + U30(name) + U30(set);
}

// What every block here holds before its pools and after them: its
// version, an int, a double, and code standing for the rest.
const std::string NUMBERS = std::string("\x10\x00\x2E\x00", 4) + Pool({U30(300)}) + Pool({}) + Pool({"DOUBLE!!"});
const std::string REST = "methods, classes, scripts";

inline std::string Abc(const std::string& strings, const std::vector<std::string>& namespaces,
                       const std::vector<std::string>& sets, const std::vector<std::string>& names)
{
    return NUMBERS + strings + Pool(namespaces) + Pool(sets) + Pool(names) + REST;
}

} // namespace AbcBuilder
