#include "address/CUrlText.h"

#include <gtest/gtest.h>

using Quire::Viewer::CUrlText;

namespace {

TEST(UrlTextTest, DecodesWhatPagesWrotePlainly)
{
    const struct {
        const char* engine;
        const char* text;
    } cases[] = {
        {"file:///book/My%20Books/p.htm", "file:///book/My Books/p.htm"},
        {"file:///book/p.htm#app:link@%EB%AC%B8%EC%A0%9C%EC%9D%80%ED%96%89/a.pdf",
         u8"file:///book/p.htm#app:link@문제은행/a.pdf"},
        {"file:///b/%C3%A4%c3%a4.pdf", u8"file:///b/ää.pdf"},
        {"file:///b/%22%3C%3E%60.pdf", "file:///b/\"<>`.pdf"},
        // Other escapes stay as they stand, so parameters keep their meaning.
        {"file:///b/p.htm#app:link@a%23b%25c%2F.pdf", "file:///b/p.htm#app:link@a%23b%25c%2F.pdf"},
        {"file:///b/docs/guide%2520one.pdf", "file:///b/docs/guide%2520one.pdf"},
        // Escapes that form no valid UTF-8 stay too.
        {"file:///b/%EB%AC.pdf", "file:///b/%EB%AC.pdf"},
        {"file:///b/%C0%AF.pdf", "file:///b/%C0%AF.pdf"},
        {"file:///b/%ED%A0%80.pdf", "file:///b/%ED%A0%80.pdf"},
        {"file:///b/%FF", "file:///b/%FF"},
        {"file:///b/%E", "file:///b/%E"},
        {"file:///b/%", "file:///b/%"},
        {"file:///b/%zz%20", "file:///b/%zz "},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUrlText::FromEngine(wxString::FromUTF8(c.engine)), wxString::FromUTF8(c.text)) << c.engine;
}

} // namespace
