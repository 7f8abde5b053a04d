#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

namespace Quire::Viewer {

// Reads text of a legacy code page strictly: bytes the code page does not
// define are refused rather than guessed, so that text known to be in the
// code page can be told from text that is not. One converter, opened once,
// for many short texts.
class CCodePageDecoder {
public:
    explicit CCodePageDecoder(const wxString& iconvName);
    ~CCodePageDecoder();
    CCodePageDecoder(const CCodePageDecoder&) = delete;
    CCodePageDecoder& operator=(const CCodePageDecoder&) = delete;

    // Whether the converter knows the code page.
    bool IsKnown() const { return m_converter != nullptr; }

    // `bytes` as UTF-8; false, with `utf8` empty, when they are not text of
    // the code page (or the code page is unknown).
    bool ToUtf8(std::string_view bytes, std::string& utf8) const;

private:
    void* m_converter = nullptr; // iconv_t
};

} // namespace Quire::Viewer
