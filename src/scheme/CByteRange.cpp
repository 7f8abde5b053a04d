/*
 * Reads the header text from left to right with one shared index, `at`, which the helpers move
 * past what they read. Text that does not fit leaves the default Whole result; only a well-formed
 * single range is then checked against the file's size. ContentRange turns the outcome back into
 * header text.
 */
#include "scheme/CByteRange.h"

#include <cctype>
#include <limits>

namespace {

constexpr std::uint64_t NONE = std::numeric_limits<std::uint64_t>::max();

// Digits at `at`, saturating at the largest value; NONE when there are none.
std::uint64_t ReadNumber(const std::string& text, size_t& at)
{
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
        return NONE;
    std::uint64_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        const std::uint64_t digit = static_cast<std::uint64_t>(text[at] - '0');
        // Testing before multiplying keeps the value from wrapping. The cap is NONE - 1, so a very
        // long run of digits is never mistaken for a missing number.
        value = value > (NONE - 1 - digit) / 10 ? NONE - 1 : value * 10 + digit;
    }
    return value;
}

void SkipSpaces(const std::string& text, size_t& at)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
}

bool StartsWithBytesUnit(const std::string& text, size_t& at)
{
    static const char UNIT[] = "bytes";
    SkipSpaces(text, at);
    for (const char* c = UNIT; *c; ++c, ++at) {
        if (at >= text.size() || std::tolower(static_cast<unsigned char>(text[at])) != *c)
            return false;
    }
    SkipSpaces(text, at);
    return at < text.size() && text[at++] == '=';
}

} // namespace

CByteRange CByteRange::Of(const std::string& header, std::uint64_t size)
{
    CByteRange whole;
    size_t at = 0;
    if (!StartsWithBytesUnit(header, at))
        return whole;
    SkipSpaces(header, at);
    const std::uint64_t first = ReadNumber(header, at);
    SkipSpaces(header, at);
    if (at >= header.size() || header[at++] != '-')
        return whole;
    SkipSpaces(header, at);
    const std::uint64_t last = ReadNumber(header, at);
    SkipSpaces(header, at);
    // Leftover text such as the ",5-6" of "0-1,5-6", a lone "-" and a backward "9-5" all count as
    // malformed, so they give the whole file and not a 416.
    if (at != header.size() || (first == NONE && last == NONE) || (last != NONE && first != NONE && last < first))
        return whole;

    CByteRange part;
    part.m_eKind = EKind::Part;
    if (first == NONE) {
        // "-N": the last N bytes, or the whole file when it is shorter.
        if (last == 0 || size == 0) {
            part.m_eKind = EKind::Unsatisfiable;
            return part;
        }
        // "-30" of 100 bytes gives length 30 and first byte 70.
        part.m_nLength = last < size ? last : size;
        part.m_nFirst = size - part.m_nLength;
        return part;
    }
    if (first >= size) {
        part.m_eKind = EKind::Unsatisfiable;
        return part;
    }
    part.m_nFirst = first;
    // The end is inclusive and cut to the last byte: "90-200" of 100 bytes gives 99 - 90 + 1 = 10.
    part.m_nLength = (last == NONE || last >= size ? size - 1 : last) - first + 1;
    return part;
}

std::string CByteRange::ContentRange(std::uint64_t size) const
{
    if (m_eKind == EKind::Unsatisfiable)
        return "bytes */" + std::to_string(size);
    // Of gives a Part a length of at least 1, so the last position cannot wrap below zero.
    return "bytes " + std::to_string(m_nFirst) + "-" + std::to_string(m_nFirst + m_nLength - 1) + "/"
           + std::to_string(size);
}
