/*
 * Walks the UTF-8 bytes of a URL once and decodes an escape only if it stands for one of a few
 * ASCII characters or belongs to a complete non-ASCII sequence. What was decoded is not read
 * again.
 */
#include "address/CUrlText.h"

#include "address/CPercentEscapes.h"

#include <string>

namespace Quire::Viewer {

namespace {

bool IsDecodedAscii(int byte)
{
    return byte == ' ' || byte == '"' || byte == '<' || byte == '>' || byte == '`';
}

} // namespace

wxString CUrlText::FromEngine(const wxString& engineUrl)
{
    const std::string in = engineUrl.utf8_string();
    std::string out;
    out.reserve(in.size());
    for (size_t pos = 0; pos < in.size();) {
        const int byte = CPercentEscapes::EscapedByte(in, pos);
        if (byte >= 0 && IsDecodedAscii(byte)) {
            out += static_cast<char>(byte);
            pos += 3;
            continue;
        }
        // A non-ASCII character is decoded only when all its escaped bytes
        // form valid UTF-8; otherwise the escapes stay.
        const size_t length = byte >= 0 ? CPercentEscapes::SequenceLength(byte) : 0;
        std::string sequence;
        for (size_t i = 0; i < length; ++i) {
            // "%C3%A9" has a lead for 2 bytes: the second escape is read at pos + 3, and 6
            // characters are consumed together.
            const int next = CPercentEscapes::EscapedByte(in, pos + 3 * i);
            const bool valid = i == 0
                               || (i == 1 ? CPercentEscapes::IsValidSecondByte(byte, next) : (next & 0xC0) == 0x80);
            if (next < 0 || !valid)
                break;
            sequence += static_cast<char>(next);
        }
        if (length > 0 && sequence.size() == length) {
            out += sequence;
            pos += 3 * length;
        } else {
            // Only one byte is copied, so "%2520" goes through unchanged and does not turn into a
            // blank.
            out += in[pos];
            ++pos;
        }
    }
    return wxString::FromUTF8(out);
}

} // namespace Quire::Viewer
