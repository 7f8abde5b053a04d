/*
 * Decodes percent-escapes byte by byte and checks the outcome as UTF-8. DecodeUtf8 reads each
 * escape with EscapedByte, gathers the bytes and passes them whole to IsValidUtf8, so a character
 * spread over several escapes is judged only once it is complete. SequenceLength and
 * IsValidSecondByte hold the rules for its first two bytes.
 */
#include "address/CPercentEscapes.h"

#include <cstring>

namespace Quire::Viewer {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

int CPercentEscapes::EscapedByte(const std::string& text, size_t pos)
{
    // Both digits must lie inside the text: "%4" at the end gives -1, while "%2F" gives 2 * 16 +
    // 15 = 47.
    if (pos + 2 >= text.size() || text[pos] != '%')
        return -1;
    const int high = HexValue(text[pos + 1]);
    const int low = HexValue(text[pos + 2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

size_t CPercentEscapes::SequenceLength(int lead)
{
    // 0xC0 and 0xC1 are left out since they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool CPercentEscapes::IsValidSecondByte(int lead, int second)
{
    switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return (second & 0xC0) == 0x80;
    }
}

bool CPercentEscapes::IsValidUtf8(const std::string& bytes)
{
    for (size_t pos = 0; pos < bytes.size();) {
        const int lead = static_cast<unsigned char>(bytes[pos]);
        if (lead == 0)
            return false;
        if (lead < 0x80) {
            ++pos;
            continue;
        }
        const size_t length = SequenceLength(lead);
        // A sequence cut off by the end is refused here, before the loop below reads its bytes.
        if (length == 0 || pos + length > bytes.size())
            return false;
        for (size_t i = 1; i < length; ++i) {
            const int next = static_cast<unsigned char>(bytes[pos + i]);
            if (i == 1 ? !IsValidSecondByte(lead, next) : (next & 0xC0) != 0x80)
                return false;
        }
        pos += length;
    }
    return true;
}

bool CPercentEscapes::DecodeUtf8(const wxString& escaped, const char* refused, wxString& text)
{
    const std::string in = escaped.utf8_string();
    std::string out;
    out.reserve(in.size());
    for (size_t pos = 0; pos < in.size();) {
        if (in[pos] != '%') {
            out += in[pos++];
            continue;
        }
        const int byte = EscapedByte(in, pos);
        // The zero test has to precede strchr, which would match byte 0 with the terminator of
        // `refused`.
        if (byte <= 0 || (refused && std::strchr(refused, byte)))
            return false;
        out += static_cast<char>(byte);
        pos += 3;
    }
    if (!IsValidUtf8(out))
        return false;
    // Written last, and from a copy of the input, so `escaped` and `text` may be the same string.
    text = wxString::FromUTF8(out);
    return true;
}

} // namespace Quire::Viewer
