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
    if (!Convert(converter.get(), text.utf8_string(), bytes)) {
        bytes.clear();
        return false;
    }
    return true;
}

} // namespace Quire::Viewer
