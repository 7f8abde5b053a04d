#pragma once

#include <glib.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Turns fuzzer bytes into the texts the viewer meets: UTF-8 where the bytes
// are UTF-8, otherwise one character per byte, so every byte value reaches
// the code under test.
inline wxString FuzzText(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const wxString text = wxString::FromUTF8(bytes);
    return text.empty() && size > 0 ? wxString::From8BitData(bytes.data(), bytes.size()) : text;
}

// As FuzzText, but UTF-8 only where GLib finds it valid: the browser's
// strings are always valid, while wx also decodes some invalid sequences,
// into characters outside Unicode that no browser text can hold.
inline wxString FuzzBrowserText(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    if (g_utf8_validate(bytes, static_cast<gssize>(size), nullptr))
        return wxString::FromUTF8(bytes, size);
    return wxString::From8BitData(bytes, size);
}

// Splits the input at NUL bytes into up to `count` texts.
inline std::vector<wxString> FuzzTexts(const uint8_t* data, size_t size, size_t count)
{
    std::vector<wxString> texts;
    size_t start = 0;
    for (size_t i = 0; i <= size && texts.size() + 1 < count; ++i) {
        if (i == size || data[i] == 0) {
            texts.push_back(FuzzText(data + start, i - start));
            start = i + 1;
        }
    }
    texts.push_back(start <= size ? FuzzText(data + start, size - start) : wxString());
    while (texts.size() < count)
        texts.emplace_back();
    return texts;
}
