/*
 * Checks the list of recently opened books, which is kept in a file under a state folder and read
 * back with the latest book first. Add reports whether the book was stored, and Load returns the
 * list. The tests cover order and length, the permissions of file and folder, and input that must
 * be refused.
 */
#include "startup/CRecentBooks.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace {

std::vector<wxString> Books(std::initializer_list<const char*> names)
{
    std::vector<wxString> books;
    for (const char* name : names)
        books.push_back(wxString::FromUTF8(name));
    return books;
}

TEST(RecentBooksTest, KeepsTheLastFiveBooksMostRecentFirst)
{
    // (books opened in turn, the list afterwards)
    const struct {
        std::vector<wxString> opened;
        std::vector<wxString> list;
    } cases[] = {
        {{}, {}},
        {Books({"/a"}), Books({"/a"})},
        {Books({"/a", "/b", "/c"}), Books({"/c", "/b", "/a"})},
        // A book opened again moves to the front, once.
        {Books({"/a", "/b", "/a"}), Books({"/a", "/b"})},
        {Books({"/1", "/2", "/3", "/4", "/5", "/6"}), Books({"/6", "/5", "/4", "/3", "/2"})},
        {Books({"/1", "/2", "/3", "/4", "/5", "/1"}), Books({"/1", "/5", "/4", "/3", "/2"})},
        {Books({"/media/cdrom", "/책/내 책 1"}), Books({"/책/내 책 1", "/media/cdrom"})},
    };
    for (const auto& c : cases) {
        TempFolder state;
        // The object is const, so the list can be changed through it only in the file, which is
        // why a second object sees the same books.
        const CRecentBooks recent(state.Path());
        for (const wxString& book : c.opened)
            EXPECT_TRUE(recent.Add(book)) << book;
        // For six books opened in turn the first is dropped, giving /6 to /2; opening /1 again
        // instead moves it forward and drops nothing.
        EXPECT_EQ(recent.Load(), c.list);
        // Another run reads the same list.
        EXPECT_EQ(CRecentBooks(state.Path()).Load(), c.list);
    }
}

TEST(RecentBooksTest, TheListIsPrivateToItsUser)
{
    TempFolder state;
    ASSERT_TRUE(CRecentBooks(state.Path()).Add(wxS("/media/cdrom")));
    std::ifstream file((state.Path("quire-viewer/recent")).utf8_string());
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "/media/cdrom\n");
    struct stat info {};
    ASSERT_EQ(stat(state.Path("quire-viewer").utf8_string().c_str(), &info), 0);
    // Only the owner may enter the folder or read the file. The comparison is exact, so a missing
    // owner bit fails too.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(state.Path("quire-viewer/recent").utf8_string().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(RecentBooksTest, WhatCannotBeKeptIsRefused)
{
    TempFolder state;
    state.MakeFile("file", "");
    EXPECT_FALSE(CRecentBooks(wxString()).Add(wxS("/a")));
    EXPECT_TRUE(CRecentBooks(wxString()).Load().empty());
    // The file holds one path per line, so a path with a line feed would read back as two books.
    EXPECT_FALSE(CRecentBooks(state.Path()).Add(wxS("/a\nb")));
    EXPECT_FALSE(CRecentBooks(state.Path()).Add(wxString()));
    // The state folder is a file: the list cannot be written.
    EXPECT_FALSE(CRecentBooks(state.Path("file")).Add(wxS("/a")));
    // The refused books must not have left anything in the list.
    EXPECT_TRUE(CRecentBooks(state.Path()).Load().empty());
}

} // namespace
