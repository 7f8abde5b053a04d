#pragma once

#include <wx/string.h>

#include <string>

namespace Quire::Viewer {

// Percent-escapes of URLs (RFC 3986) over the UTF-8 bytes of their text.
class CPercentEscapes {
public:
    // The byte that the escape at `pos` of `text` stands for, or -1 when no
    // valid escape starts there.
    static int EscapedByte(const std::string& text, size_t pos);

    // Length of the UTF-8 sequence that `lead` starts, or 0 for no valid lead.
    static size_t SequenceLength(int lead);

    // Whether the second byte fits its lead, which rules out overlong forms,
    // surrogates and code points past U+10FFFF.
    static bool IsValidSecondByte(int lead, int second);

    // Whether `bytes` are valid UTF-8 without zero bytes.
    static bool IsValidUtf8(const std::string& bytes);

    // Decodes every escape of `escaped`. False, with `text` untouched, when
    // an escape is malformed, stands for a zero byte or for one of
    // `refused`, or when the bytes are no valid UTF-8: such a text names no
    // file of the book.
    static bool DecodeUtf8(const wxString& escaped, const char* refused, wxString& text);
};

} // namespace Quire::Viewer
