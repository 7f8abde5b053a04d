#include "platform/CCodePageEncoder.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace Quire::Viewer {

namespace {

// Every Windows ANSI code page holds ASCII, and its default character is "?".
const char DEFAULT_CHARACTER = '?';

size_t Utf8SequenceLength(unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

bool IsHighSurrogate(wxUint32 c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(wxUint32 c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

void AppendUtf8(std::string& out, wxUint32 c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The text as UTF-8 for iconv. Lenient decoding elsewhere can leave a lone
// surrogate or a value past U+10FFFF in a wxString, which wx refuses to
// convert at all; such a character becomes the default character, like one
// the code page lacks, instead of losing the whole page.
std::string ToUtf8(const wxString& text)
{
    std::string out;
    out.reserve(text.length());
    for (auto it = text.begin(); it != text.end(); ++it) {
        wxUint32 c = (*it).GetValue();
        if (IsHighSurrogate(c)) {
            const auto next = it + 1;
            if (next != text.end() && IsLowSurrogate((*next).GetValue())) {
                c = 0x10000 + ((c - 0xD800) << 10) + ((*next).GetValue() - 0xDC00);
                it = next;
            }
        }
        if (IsHighSurrogate(c) || IsLowSurrogate(c) || c > 0x10FFFF)
            out += DEFAULT_CHARACTER;
        else
            AppendUtf8(out, c);
    }
    return out;
}

bool Convert(iconv_t converter, std::string input, std::string& output)
{
    char* in = input.data();
    size_t inLeft = input.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        output.append(buffer, static_cast<size_t>(out - buffer));
        if (result != static_cast<size_t>(-1) || error == E2BIG)
            continue;
        if (error != EILSEQ)
            return false;
        const size_t skipped = std::min(Utf8SequenceLength(static_cast<unsigned char>(*in)), inLeft);
        in += skipped;
        inLeft -= skipped;
        output += DEFAULT_CHARACTER;
    }
    return true;
}

} // namespace

bool CCodePageEncoder::Encode(const wxString& text, const wxString& iconvName, std::string& bytes)
{
    bytes.clear();
    const iconv_t opened = iconv_open(iconvName.utf8_string().c_str(), "UTF-8");
    if (opened == reinterpret_cast<iconv_t>(-1))
        return false;
    const std::unique_ptr<void, int (*)(iconv_t)> converter(opened, iconv_close);
    if (!Convert(converter.get(), ToUtf8(text), bytes)) {
        bytes.clear();
        return false;
    }
    return true;
}

bool CCodePageEncoder::IsKnown(const wxString& iconvName)
{
    // An empty name would stand for the locale's own encoding.
    if (iconvName.empty())
        return false;
    const iconv_t opened = iconv_open(iconvName.utf8_string().c_str(), "UTF-8");
    if (opened == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(opened);
    return true;
}

} // namespace Quire::Viewer
