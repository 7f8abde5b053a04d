/*
 * Checks that a decoder built for a named code page turns bytes into UTF-8 or refuses the text as
 * a whole. One test takes a fresh decoder for each row, the other keeps one decoder across two
 * calls.
 */
#include "platform/CCodePageDecoder.h"

#include <gtest/gtest.h>

namespace {

using Quire::Viewer::CCodePageDecoder;

TEST(CodePageDecoderTest, ReadsTextOfTheCodePageAndRefusesOtherBytes)
{
    const struct {
        const char* codePage;
        std::string bytes;
        bool ok;
        std::string utf8;
    } cases[] = {
        {"CP949", "\xC7\xD1\xB1\xB9\xBE\xEE", true, "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"},
        {"CP949", "abc", true, "abc"},
        {"CP949", "", true, ""},
        {"CP949", "\xC7", false, ""},     // cut inside a character
        {"CP949", "\xFF\xFF", false, ""}, // not in the code page
        {"CP932", "\x93\xFA\x96\x7B", true, "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"CP1252", "\xE9", true, "\xC3\xA9"},
        {"NO-SUCH-CODE-PAGE", "abc", false, ""},
        {"", "abc", false, ""},
    };
    for (const auto& c : cases) {
        const CCodePageDecoder decoder(wxString::FromUTF8(c.codePage));
        std::string utf8 = "left over";
        EXPECT_EQ(decoder.ToUtf8(c.bytes, utf8), c.ok) << c.codePage << " " << c.bytes;
        EXPECT_EQ(utf8, c.utf8) << c.codePage << " " << c.bytes;
    }
}

TEST(CodePageDecoderTest, ARefusedTextLeavesNothingForTheNext)
{
    const CCodePageDecoder decoder(wxS("CP949"));
    std::string utf8;
    // C7 D1 is one character in CP949. If the lone C7 stayed pending after the refusal, the next
    // D1 would complete it and leave B1 over.
    EXPECT_FALSE(decoder.ToUtf8("\xC7", utf8));
    EXPECT_TRUE(decoder.ToUtf8("\xD1\xB1", utf8));
    EXPECT_EQ(utf8, "\xE7\x95\xB8");
}

} // namespace
