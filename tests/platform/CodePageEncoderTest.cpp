/*
 * Checks the conversion of text to the bytes of a named code page, where a character that the page
 * lacks becomes "?" and does not fail the call. A table covers short texts; separate tests cover
 * long text, values outside Unicode and the names of code pages. An unknown name makes Encode
 * return false and empties the output.
 */
#include "platform/CCodePageEncoder.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Quire::Viewer;

namespace {

struct EncodeCase {
    const char* text; // UTF-8
    const char* codePage;
    std::string bytes;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failed
// case, instead of dumping the bytes of the struct.
void PrintTo(const EncodeCase& c, std::ostream* out)
{
    *out << c.text << " in " << c.codePage;
}

const EncodeCase ENCODE_CASES[] = {
    {"", "CP949", ""},
    {"<HTML>\r\n", "CP1252", "<HTML>\r\n"},
    {"café €", "CP1252", "caf\xE9 \x80"},
    {"한글", "CP949", "\xC7\xD1\xB1\xDB"},
    {"漢", "CP949", "\xF9\xD3"},
    // Characters that the code page lacks become its default character.
    {"한글", "CP1252", "??"},
    {"a한b", "CP1252", "a?b"},
    {"üไ", "CP949", "??"},
    {"x😀y", "CP949", "x?y"},
    {"é", "cp1252", "\xE9"},
};

class CodePageEncoderTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(CodePageEncoderTest, ConvertsWithDefaultCharacter)
{
    // The first row expects an empty result, so Encode has to replace old content, not append to
    // it.
    std::string bytes = "left over";
    ASSERT_TRUE(CCodePageEncoder::Encode(wxString::FromUTF8(GetParam().text), GetParam().codePage, bytes));
    EXPECT_EQ(bytes, GetParam().bytes) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, CodePageEncoderTest, testing::ValuesIn(ENCODE_CASES));

TEST(CodePageEncoderLengthTest, ConvertsTextLongerThanOneBuffer)
{
    wxString text;
    std::string expected;
    // Indexes 0, 7, 14 and so on give 715 emoji of one "?" each; the other 4285 characters take
    // two bytes, 9285 bytes in all.
    for (int i = 0; i < 5000; ++i) {
        text += wxString::FromUTF8(i % 7 == 0 ? "😀" : "한");
        expected += i % 7 == 0 ? "?" : "\xC7\xD1";
    }
    std::string bytes;
    ASSERT_TRUE(CCodePageEncoder::Encode(text, wxS("CP949"), bytes));
    EXPECT_EQ(bytes, expected);
}

TEST(CodePageEncoderCharacterTest, CharactersOutsideUnicodeBecomeTheDefaultCharacter)
{
    // Lenient decoding can put a lone surrogate or a value past U+10FFFF into
    // a string; the page is still written, with "?" in their place.
    wxString text = wxS("a");
    // 0xDB2C is a high surrogate, and the "b" after it leaves it unpaired.
    text += wxUniChar(0xDB2C);
    text += wxS("b");
    text += wxUniChar(0x138428);
    text += wxString::FromUTF8("c한");
    std::string bytes;
    ASSERT_TRUE(CCodePageEncoder::Encode(text, wxS("CP949"), bytes));
    EXPECT_EQ(bytes, "a?b?c\xC7\xD1");
}

TEST(CodePageEncoderNameTest, UnknownCodePageFails)
{
    std::string bytes = "left over";
    EXPECT_FALSE(CCodePageEncoder::Encode(wxS("abc"), wxS("NO-SUCH-CODE-PAGE"), bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(CodePageEncoderNameTest, KnowsTheCodePagesTheConverterKnows)
{
    const struct {
        const char* name;
        bool known;
    } cases[] = {
        {"CP949", true}, {"cp1252", true},  {"windows-1251", true}, {"EUC-KR", true},
        {"UTF-8", true}, {"NOSUCH", false}, {"CP99999", false},     {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCodePageEncoder::IsKnown(c.name), c.known) << c.name;
}

} // namespace
