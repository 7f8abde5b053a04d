/*
 * Renders the two kinds of dead-end page to HTML and searches the text for what must and must not
 * be there. Html covers a folder whose first page was not found, and its wording depends on
 * whether other pages were. MissingPageHtml covers a single page that is gone. Names with markup
 * characters are passed in so that missing escaping would show.
 */
#include "library/CDeadEndPage.h"

#include <gtest/gtest.h>

namespace {

TEST(DeadEndPageTest, SaysWhatHappenedOffersWaysOutAndEscapesNames)
{
    const wxString folder = wxS("/media/<cd>/");
    const std::vector<wxString> lookedFor = {wxS("intro.htm"), wxS("Reader.htm"), wxS("Reader/EBook.htm")};
    // (pages found, what the page must hold, what it must not)
    const struct {
        // With no pages the text says that the folder is not a book and no list is opened; with
        // one page it says that the first page is missing and links to the page found.
        std::vector<CBookPages::CPage> pages;
        std::vector<const char*> holds;
        std::vector<const char*> lacks;
    } cases[] = {
        {{},
         {"<title>A &amp; B</title>", "This folder is not a book", "href=\"quire-viewer:another-book\"",
          "href=\"quire-viewer:library\"", "Folder: /media/&lt;cd&gt;/",
          "Looked for: intro.htm, Reader.htm, Reader/EBook.htm"},
         {"Pages found", "<ul"}},
        {{{wxS("/media/<cd>/Data/main.htm"), wxS("Main \"menu\"")}},
         {"This book's first page is missing", "Pages found in the book",
          "<a href=\"quire-book:///media/&lt;cd&gt;/Data/main.htm\">Main &quot;menu&quot;</a>", "Data/main.htm",
          "href=\"quire-viewer:library\""},
         {"This folder is not a book", "<cd>"}},
    };
    for (const auto& c : cases) {
        // The search runs on UTF-8 bytes, and a failure prints the whole page after the text in
        // question.
        const std::string html = CDeadEndPage::Html(wxS("A & B"), folder, lookedFor, c.pages).utf8_string();
        for (const char* text : c.holds)
            EXPECT_NE(html.find(text), std::string::npos) << text << "\n" << html;
        for (const char* text : c.lacks)
            EXPECT_EQ(html.find(text), std::string::npos) << text << "\n" << html;
    }
}

TEST(DeadEndPageTest, AMissingPageOffersBackAndTheWaysOutAndMarksItself)
{
    // (folder, address looked for, what the detail line says)
    const struct {
        const char* folder;
        // An address under the folder is shown without the folder's part:
        // "/media/<cd>/Data/gone.htm" becomes "Data/gone.htm".
        const char* lookedFor;
        const char* shown;
    } cases[] = {
        {"/media/<cd>/", "/media/<cd>/Data/gone.htm", "Looked for: Data/gone.htm"},
        // Outside the book's folder, the whole path.
        {"/media/cd/", "/media/other/gone.htm", "Looked for: /media/other/gone.htm"},
    };
    for (const auto& c : cases) {
        const std::string html = CDeadEndPage::MissingPageHtml(wxS("A & B"), wxString::FromUTF8(c.folder),
                                                               wxString::FromUTF8(c.lookedFor))
                                     .utf8_string();
        for (const char* text :
             {"<title>A &amp; B</title>", "This page is missing from the book", "history.back()",
              "href=\"quire-viewer:another-book\"", "href=\"quire-viewer:library\"", "<meta name=\"quire-dead-end\""})
            EXPECT_NE(html.find(text), std::string::npos) << text << "\n" << html;
        // Ties the constant to the page, so that code looking for the mark by META_NAME finds it.
        EXPECT_NE(html.find(CDeadEndPage::META_NAME), std::string::npos);
        EXPECT_NE(html.find(c.shown), std::string::npos) << c.shown << "\n" << html;
        EXPECT_EQ(html.find("<cd>"), std::string::npos) << html;
    }
}

} // namespace
