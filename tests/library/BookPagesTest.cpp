/*
 * Fills a folder with pages and checks what CBookPages::Find lists: the path, the title or file
 * name shown, the order and the limit.
 */
#include "library/CBookPages.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(BookPagesTest, PagesAtTheTopThenOneFolderDownByTitle)
{
    TempFolder book;
    book.MakeFile("b.htm", "<html><head><TITLE>\r\n  Second  </TITLE></head></html>");
    book.MakeFile("a.HTML", "<title>First</title>");
    book.MakeFile("Data/main.htm", "<title lang=\"ko\">주 메뉴</title>");
    book.MakeFile("Data/untitled.htm", "<p>no title</p>");
    // Two folders down is beyond the search, so this page must not appear below.
    book.MakeFile("Data/deeper/hidden.htm", "<title>too deep</title>");
    book.MakeFile("notes.txt", "<title>not a page</title>");
    // A title that is not UTF-8 (a legacy code page) gives way to the name.
    book.MakeFile("Data/legacy.htm", "<title>\xc7\xd1\xb1\xdb</title>");
    const std::vector<CBookPages::CPage> pages = CBookPages::Find(book.Path());
    std::vector<std::pair<wxString, wxString>> found;
    // Cuts the root and the slash after it, leaving paths relative to the book.
    for (const CBookPages::CPage& page : pages)
        found.emplace_back(page.m_strPath.Mid(book.Path().length() + 1), page.m_strTitle);
    // Pages at the top come before those in Data, and within Data the file names set the order:
    // main.htm stands before untitled.htm.
    const std::vector<std::pair<wxString, wxString>> expected = {
        {wxS("a.HTML"), wxS("First")},
        {wxS("b.htm"), wxS("Second")},
        {wxS("Data/legacy.htm"), wxS("legacy.htm")},
        {wxS("Data/main.htm"), wxString::FromUTF8("주 메뉴")},
        {wxS("Data/untitled.htm"), wxS("untitled.htm")},
    };
    EXPECT_EQ(found, expected);
    // The second argument caps the result: two of the five pages.
    EXPECT_EQ(CBookPages::Find(book.Path(), 2).size(), 2u);
    EXPECT_TRUE(CBookPages::Find(book.Path("gone")).empty());
}

} // namespace
