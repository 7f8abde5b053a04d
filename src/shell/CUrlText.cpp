#include "shell/CUrlText.h"

#include <string>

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

// The byte that the escape at `pos` stands for, or -1 when there is none.
int EscapedByte(const std::string& text, size_t pos)
{
    if (pos + 2 >= text.size() || text[pos] != '%')
        return -1;
    const int high = HexValue(text[pos + 1]);
    const int low = HexValue(text[pos + 2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

bool IsDecodedAscii(int byte)
{
    return byte == ' ' || byte == '"' || byte == '<' || byte == '>' || byte == '`';
}

// Length of the UTF-8 sequence that `lead` starts, or 0 for no valid lead.
size_t SequenceLength(int lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Whether the second byte fits its lead, which rules out overlong forms,
// surrogates and code points past U+10FFFF.
bool IsValidSecondByte(int lead, int second)
{
    switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return (second & 0xC0) == 0x80;
    }
}

} // namespace

wxString CUrlText::FromEngine(const wxString& engineUrl)
{
    const std::string in = engineUrl.utf8_string();
    std::string out;
    out.reserve(in.size());
    for (size_t pos = 0; pos < in.size();) {
        const int byte = EscapedByte(in, pos);
        if (byte >= 0 && IsDecodedAscii(byte)) {
            out += static_cast<char>(byte);
            pos += 3;
            continue;
        }
        // A non-ASCII character is decoded only when all its escaped bytes
        // form valid UTF-8; otherwise the escapes stay.
        const size_t length = byte >= 0 ? SequenceLength(byte) : 0;
        std::string sequence;
        for (size_t i = 0; i < length; ++i) {
            const int next = EscapedByte(in, pos + 3 * i);
            const bool valid = i == 0 || (i == 1 ? IsValidSecondByte(byte, next) : (next & 0xC0) == 0x80);
            if (next < 0 || !valid)
                break;
            sequence += static_cast<char>(next);
        }
        if (length > 0 && sequence.size() == length) {
            out += sequence;
            pos += 3 * length;
        } else {
            out += in[pos];
            ++pos;
        }
    }
    return wxString::FromUTF8(out);
}
