#include "address/CFileUrl.h"

#include <gtest/gtest.h>

using Quire::Viewer::CFileUrl;

namespace {

TEST(FileUrlTest, TheUrlOfAPathIsThePathUnchanged)
{
    EXPECT_EQ(CFileUrl::FromPath(wxS("/Books/My Math/intro.htm")), wxS("file:///Books/My Math/intro.htm"));
}

TEST(FileUrlTest, NamesTheLocalPath)
{
    const struct {
        const char* url;
        const char* path;
    } cases[] = {
        {"file:///book/docs/guide.pdf", "/book/docs/guide.pdf"},
        {"FILE:///book/a.pdf", "/book/a.pdf"},
        {"file://localhost/book/a.pdf", "/book/a.pdf"},
        {"file://LocalHost/book/a.pdf", "/book/a.pdf"},
        {"file:/book/a.pdf", "/book/a.pdf"},
        {"file:///book/guide%20one.pdf", "/book/guide one.pdf"},
        {"file:///book/guide one.pdf", "/book/guide one.pdf"},
        {"file:///book/%EB%AC%B8%EC%A0%9C.pdf", "/book/문제.pdf"},
        {"file:///book/문제.pdf", "/book/문제.pdf"},
        {"file:///book/100%25%23.pdf", "/book/100%#.pdf"},
        {"file:///book/a.pdf#page=2", "/book/a.pdf"},
        {"file:///book/a.pdf?x=1#y", "/book/a.pdf"},
    };
    for (const auto& c : cases) {
        wxString path;
        EXPECT_TRUE(CFileUrl::IsFileUrl(wxString::FromUTF8(c.url))) << c.url;
        EXPECT_TRUE(CFileUrl::ToPath(wxString::FromUTF8(c.url), path)) << c.url;
        EXPECT_EQ(path, wxString::FromUTF8(c.path)) << c.url;
    }
}

TEST(FileUrlTest, OtherUrlsNameNoLocalPath)
{
    const struct {
        const char* url;
        bool isFileUrl;
    } cases[] = {
        {"http://www.example.com/a.pdf", false}, {"/book/a.pdf", false},          {"files:///book/a.pdf", false},
        {"file://server/share/a.pdf", true},     {"file:relative/a.pdf", true},   {"file:///book/a%2Fb.pdf", true},
        {"file:///book/a%00.pdf", true},         {"file:///book/a%zz.pdf", true}, {"file:///book/%C0%FF.pdf", true},
    };
    for (const auto& c : cases) {
        wxString path = wxS("untouched");
        EXPECT_EQ(CFileUrl::IsFileUrl(wxString::FromUTF8(c.url)), c.isFileUrl) << c.url;
        EXPECT_FALSE(CFileUrl::ToPath(wxString::FromUTF8(c.url), path)) << c.url;
        EXPECT_EQ(path, wxS("untouched")) << c.url;
    }
}

} // namespace
