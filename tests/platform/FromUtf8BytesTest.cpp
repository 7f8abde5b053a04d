#include "platform/FromUtf8Bytes.h"

#include <gtest/gtest.h>

using Quire::Viewer::FromUtf8Bytes;

namespace {

TEST(FromUtf8BytesTest, KeepsUtf8AndReplacesEveryOtherByte)
{
    const struct {
        const char* bytes;
        const char* text; // UTF-8
    } cases[] = {
        {"", ""},
        {"guide one.pdf", "guide one.pdf"},
        {"\xEB\xAC\xB8\xEC\xA0\x9C.hwp", "\xEB\xAC\xB8\xEC\xA0\x9C.hwp"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        // A surrogate written as UTF-8 and a sequence past U+10FFFF: wx
        // alone would let both through as characters outside Unicode.
        {"\xED\xAC\xAC", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"x\xF4\xB8\x90\xA8", "x\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FromUtf8Bytes(c.bytes), wxString::FromUTF8(c.text)) << c.bytes;
}

} // namespace
