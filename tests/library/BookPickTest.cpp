#include "library/CBookPick.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(BookPickTest, EachPickStandsForItsBook)
{
    TempFolder root;
    root.MakeFile("cd/autorun.inf", "[autorun]\r\nopen=Reader.exe\r\n");
    root.MakeFile("cd/Reader.exe", "MZ");
    root.MakeFile("cd/intro.htm");
    root.MakeFile("cd/pages/p1.html");
    root.MakeFile("cd/notes.txt");
    root.MakeFile("old/Math.exe", "MZ");
    root.MakeFile("old/Math/EBook.htm");
    root.MakeFile("loose/EBook.htm");
    // (picked, the book argument; empty: not a book's)
    const struct {
        const char* picked;
        const char* book;
    } cases[] = {
        {"cd", "cd"},
        {"cd/", "cd"},
        {"cd/pages", "cd/pages"},
        {"cd/intro.htm", "cd/intro.htm"},
        {"cd/pages/p1.html", "cd/pages/p1.html"},
        {"cd/Reader.exe", "cd/Reader.exe"},
        // The CD's root, whose autorun.inf names the program.
        {"cd/autorun.inf", "cd"},
        // A start page in a folder named like the program beside it.
        {"old/Math/EBook.htm", "old/Math.exe"},
        {"loose/EBook.htm", "loose/EBook.htm"},
        {"cd/notes.txt", ""},
        {"cd/gone.htm", ""},
        {"gone", ""},
    };
    for (const auto& c : cases) {
        wxString book = wxS("unchanged");
        const bool found = CBookPick::BookOf(root.Path(c.picked), book);
        EXPECT_EQ(found, *c.book != '\0') << c.picked;
        if (found)
            EXPECT_EQ(book, root.Path(c.book)) << c.picked;
        else
            EXPECT_EQ(book, wxS("unchanged")) << c.picked;
    }
}

} // namespace
