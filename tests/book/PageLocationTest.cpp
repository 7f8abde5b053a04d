#include "book/CPageLocation.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class StartPageTest : public testing::Test {
protected:
    wxString Chosen() const { return CPageLocation::ChooseStartPage(m_book.Path() + wxS("/"), wxS("Reader")); }
    TempFolder m_book;
};

TEST_F(StartPageTest, PrefersIntroThenBookPageThenEBook)
{
    m_book.MakeFile("Reader.exe");
    m_book.MakeFile("intro.htm");
    m_book.MakeFile("Reader.htm");
    m_book.MakeFile("Reader/EBook.htm");
    EXPECT_EQ(Chosen(), m_book.Path("intro.htm"));

    std::filesystem::remove(std::filesystem::u8path(m_book.Path("intro.htm").utf8_string()));
    EXPECT_EQ(Chosen(), m_book.Path("Reader.htm"));

    std::filesystem::remove(std::filesystem::u8path(m_book.Path("Reader.htm").utf8_string()));
    EXPECT_EQ(Chosen(), m_book.Path("Reader/EBook.htm"));
    EXPECT_EQ(CPageLocation::FolderOfPath(Chosen()), m_book.Path("Reader") + wxS("/"));
}

TEST_F(StartPageTest, TakesTheLastCandidateWhenNothingIsThere)
{
    EXPECT_EQ(Chosen(), m_book.Path("Reader/EBook.htm"));
}

TEST_F(StartPageTest, UsesTheRealNameOfAPageInOtherLetterCase)
{
    m_book.MakeFile("INTRO.HTM");
    EXPECT_EQ(Chosen(), m_book.Path("INTRO.HTM"));
}

TEST_F(StartPageTest, FindsTheEBookPageInOtherLetterCase)
{
    m_book.MakeFile("reader/ebook.htm");
    EXPECT_EQ(Chosen(), m_book.Path("reader/ebook.htm"));
}

TEST(PageLocationTest, WithoutAStartPageTheReaderIsToldTheFolderAndTheNamesLookedFor)
{
    EXPECT_EQ(CPageLocation::NoStartPageText(wxS("/media/cdrom/"), wxS("Reader")),
              wxS("no start page in /media/cdrom/: looked for intro.htm, Reader.htm and Reader/EBook.htm"));
    EXPECT_EQ(
        CPageLocation::NoStartPageText(wxString::FromUTF8("/books/내 책/"), wxString::FromUTF8("내 책")),
        wxString::FromUTF8("no start page in /books/내 책/: looked for intro.htm, 내 책.htm and 내 책/EBook.htm"));
}

TEST_F(StartPageTest, HasAStartPageWhenAnyCandidateExists)
{
    EXPECT_FALSE(CPageLocation::HasStartPage(m_book.Path() + wxS("/"), wxS("Reader")));
    for (const char* page : {"INTRO.htm", "reader.HTM", "READER/ebook.htm"}) {
        TempFolder book;
        book.MakeFile(page);
        EXPECT_TRUE(CPageLocation::HasStartPage(book.Path() + wxS("/"), wxS("Reader"))) << page;
    }
}

TEST(PageLocationTest, FolderOfPathKeepsTheSeparator)
{
    EXPECT_EQ(CPageLocation::FolderOfPath(wxS("/books/math/intro.htm")), wxS("/books/math/"));
    EXPECT_EQ(CPageLocation::FolderOfPath(wxS("/intro.htm")), wxS("/"));
    EXPECT_EQ(CPageLocation::FolderOfPath(wxS("intro.htm")), wxS(""));
}

TEST(PageLocationTest, PageFolderFollowsTheDocumentUrl)
{
    const struct {
        const char* url;
        const char* folder; // nullptr: unchanged
    } cases[] = {
        {"file:///Books/Math/Pages/P1.htm", "/Books/Math/Pages"},
        {"file:///Books/Math/Pages/P1.HTML", "/Books/Math/Pages"},
        {"file:///My%20Books/p.htm", "/My Books"},
        {"file:///b/Book %231 100%25 (a%3Fb)/p.htm", "/b/Book #1 100% (a?b)"},
        {"file:///b/%ED%95%9C%2520/p.htm", u8"/b/한%20"},
        {"file:///b/50%/p.htm", "/b/50%"},
        {"file:///b/a%00b/p.htm", "/b/a%00b"},
        {"http://example.com/a%23b/index.htm", "http://example.com/a%23b"},
        {"file:///Books/Math/Pages/p1.htm#app:link@x.htm", "/Books/Math/Pages"},
        {"file:///Books/a.htm.d/p.htm", "/Books"},
        {"file:///Books/movie.swf", nullptr},
        {"about:blank", nullptr},
        {"file:p.htm", nullptr},
        {"", nullptr},
        {"http://example.com/a/index.htm", "http://example.com/a"},
    };
    for (const auto& c : cases) {
        wxString folder = wxS("before");
        const bool changed = CPageLocation::PageFolderFromUrl(c.url, folder);
        EXPECT_EQ(changed, c.folder != nullptr) << c.url;
        EXPECT_EQ(folder, c.folder ? wxString::FromUTF8(c.folder) : wxString(wxS("before"))) << c.url;
    }
}

} // namespace
