#include "platform/CCodePageDecoder.h"

#include <iconv.h>

#include <cerrno>

namespace Quire::Viewer {

CCodePageDecoder::CCodePageDecoder(const wxString& iconvName)
{
    // An empty name would stand for the locale's own encoding.
    if (iconvName.empty())
        return;
    const iconv_t opened = iconv_open("UTF-8", iconvName.utf8_string().c_str());
    if (opened != reinterpret_cast<iconv_t>(-1))
        m_converter = opened;
}

CCodePageDecoder::~CCodePageDecoder()
{
    if (m_converter)
        iconv_close(static_cast<iconv_t>(m_converter));
}

bool CCodePageDecoder::ToUtf8(std::string_view bytes, std::string& utf8) const
{
    utf8.clear();
    if (!m_converter)
        return false;
    const auto converter = static_cast<iconv_t>(m_converter);
    // A text left half-read by an earlier refusal must not leak into this one.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::string input(bytes);
    char* in = input.data();
    size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        utf8.append(buffer, static_cast<size_t>(out - buffer));
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            // EILSEQ: a byte sequence the code page lacks; EINVAL: the text
            // ends inside a character.
            utf8.clear();
            return false;
        }
    }
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    if (iconv(converter, nullptr, nullptr, &out, &outLeft) == static_cast<size_t>(-1)) {
        utf8.clear();
        return false;
    }
    utf8.append(buffer, static_cast<size_t>(out - buffer));
    return true;
}

} // namespace Quire::Viewer
