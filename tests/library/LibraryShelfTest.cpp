/*
 * Runs CLibraryShelf against temporary state folders and checks what it stores and reads back.
 * Record puts a book at the front, Remove takes one out, and Load returns the list from
 * quire-viewer/library.json under the state folder. The choice set by SetContinuesAlways has to
 * survive both kinds of change. Several cases write that file by hand, or open a second shelf on
 * the same folder, so the result must come from disk and not from memory.
 */
#include "library/CLibraryShelf.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

namespace {

// Reduces the books to their folders, so that order and count are compared at once.
std::vector<wxString> Folders(const std::vector<CLibraryBook>& books)
{
    std::vector<wxString> folders;
    for (const CLibraryBook& book : books)
        folders.push_back(book.m_strFolder);
    return folders;
}

TEST(LibraryShelfTest, KeepsTheBooksMostRecentFirstWithTitleAndTime)
{
    // (books opened in turn, the shelf's folders afterwards)
    const struct {
        std::vector<const char*> opened;
        std::vector<wxString> shelf;
    } cases[] = {
        {{}, {}},
        {{"/a"}, {wxS("/a")}},
        {{"/a", "/b", "/c"}, {wxS("/c"), wxS("/b"), wxS("/a")}},
        // A book opened again moves to the front, once.
        {{"/a", "/b", "/a"}, {wxS("/a"), wxS("/b")}},
        {{"/media/cdrom", "/책/내 책 1"}, {wxString::FromUTF8("/책/내 책 1"), wxS("/media/cdrom")}},
    };
    for (const auto& c : cases) {
        TempFolder state;
        const CLibraryShelf shelf(state.Path());
        // Goes up by one before each Record, so the opened books get 1001, 1002 and so on, and the
        // front book must carry the last value.
        std::int64_t when = 1000;
        for (const char* book : c.opened)
            EXPECT_TRUE(shelf.Record(wxString::FromUTF8(book), wxS("Title of ") + wxString::FromUTF8(book), ++when));
        // A new shelf on the same folder sees only what Record wrote to disk.
        const std::vector<CLibraryBook> books = CLibraryShelf(state.Path()).Load();
        EXPECT_EQ(Folders(books), c.shelf);
        // The first case opens nothing, and front() on an empty vector is undefined.
        if (!books.empty()) {
            EXPECT_EQ(books.front().m_strTitle, wxS("Title of ") + books.front().m_strFolder);
            EXPECT_EQ(books.front().m_lastRead, when);
        }
    }
}

TEST(LibraryShelfTest, KeepsAtMostItsLimitAndTheEarliestGo)
{
    TempFolder state;
    std::string text = "{\"books\": [";
    // Writes the books from MAX_BOOKS - 1 down to 1, each followed by a comma; book0 is added
    // after the loop without one, as JSON allows no trailing comma. The file then holds exactly
    // MAX_BOOKS books, with book0 last.
    for (size_t i = CLibraryShelf::MAX_BOOKS; i > 1; --i)
        text += "{\"folder\": \"/book" + std::to_string(i - 1) + "\"},";
    text += "{\"folder\": \"/book0\"}]}";
    state.MakeFile("quire-viewer/library.json", text);
    const CLibraryShelf shelf(state.Path());
    ASSERT_EQ(shelf.Load().size(), CLibraryShelf::MAX_BOOKS);
    // One book more than fits: it takes the front, book0 drops off the end, and book1 becomes the
    // last.
    ASSERT_TRUE(shelf.Record(wxString::Format(wxS("/book%zu"), CLibraryShelf::MAX_BOOKS), wxString(), 1));
    const std::vector<CLibraryBook> books = shelf.Load();
    ASSERT_EQ(books.size(), CLibraryShelf::MAX_BOOKS);
    EXPECT_EQ(books.front().m_strFolder, wxString::Format(wxS("/book%zu"), CLibraryShelf::MAX_BOOKS));
    EXPECT_EQ(books.back().m_strFolder, wxS("/book1"));
}

TEST(LibraryShelfTest, RemovingABookLeavesTheOthersInTheirOrder)
{
    TempFolder state;
    const CLibraryShelf shelf(state.Path());
    // The three share the same time, so the order expected below comes from the order of the calls
    // and not from the times.
    for (const char* book : {"/a", "/b", "/c"})
        ASSERT_TRUE(shelf.Record(wxString::FromUTF8(book), wxString(), 1));
    EXPECT_TRUE(shelf.Remove(wxS("/b")));
    EXPECT_EQ(Folders(shelf.Load()), (std::vector<wxString>{wxS("/c"), wxS("/a")}));
    // A book that is not there changes nothing.
    EXPECT_TRUE(shelf.Remove(wxS("/gone")));
    EXPECT_EQ(Folders(shelf.Load()), (std::vector<wxString>{wxS("/c"), wxS("/a")}));
}

TEST(LibraryShelfTest, TakesOverTheEarlierListOfRecentBooksOnce)
{
    TempFolder state;
    // The earlier list has one folder on a line, and the empty line between the two must not
    // become a book.
    state.MakeFile("quire-viewer/recent", "/last\n\n/earlier\n");
    const CLibraryShelf shelf(state.Path());
    const std::vector<CLibraryBook> books = shelf.Load();
    EXPECT_EQ(Folders(books), (std::vector<wxString>{wxS("/last"), wxS("/earlier")}));
    // That list holds no times, so a book taken over from it has 0.
    EXPECT_EQ(books.front().m_lastRead, 0);
    // The first Record after the takeover must keep the books taken over, behind the new one.
    ASSERT_TRUE(shelf.Record(wxS("/new"), wxS("New"), 5));
    EXPECT_EQ(Folders(shelf.Load()), (std::vector<wxString>{wxS("/new"), wxS("/last"), wxS("/earlier")}));
}

TEST(LibraryShelfTest, TheShelfIsPrivateToItsUserAndABrokenOneReadsEmpty)
{
    TempFolder state;
    ASSERT_TRUE(CLibraryShelf(state.Path()).Record(wxS("/media/cdrom"), wxS("CD"), 1));
    // The word struct is needed, because stat is also the name of the function called below.
    struct stat info {};
    ASSERT_EQ(stat(state.Path("quire-viewer").utf8_string().c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the folder is open to its
    // owner only, and so is the file.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(state.Path("quire-viewer/library.json").utf8_string().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Broken at four depths: no JSON, an array in place of the object, books that are no array,
    // and entries that are no object, have a folder that is no string, or have none.
    for (const char* text : {"not json", "[1, 2]", "{\"books\": 3}", "{\"books\": [1, {\"folder\": 2}, {}]}"}) {
        TempFolder broken;
        broken.MakeFile("quire-viewer/library.json", text);
        EXPECT_TRUE(CLibraryShelf(broken.Path()).Load().empty()) << text;
    }
}

TEST(LibraryShelfTest, TheChoiceToAlwaysContinueIsKeptWithTheBooks)
{
    TempFolder state;
    const CLibraryShelf shelf(state.Path());
    // Nothing has been written yet, so this is the default.
    EXPECT_FALSE(shelf.ContinuesAlways());
    ASSERT_TRUE(shelf.Record(wxS("/a"), wxS("A"), 1));
    ASSERT_TRUE(shelf.SetContinuesAlways(true));
    EXPECT_TRUE(CLibraryShelf(state.Path()).ContinuesAlways());
    // Books opened and removed later leave the choice as it was.
    ASSERT_TRUE(shelf.Record(wxS("/b"), wxS("B"), 2));
    ASSERT_TRUE(shelf.Remove(wxS("/a")));
    EXPECT_TRUE(shelf.ContinuesAlways());
    EXPECT_EQ(Folders(shelf.Load()), (std::vector<wxString>{wxS("/b")}));
    ASSERT_TRUE(shelf.SetContinuesAlways(false));
    EXPECT_FALSE(shelf.ContinuesAlways());
    // An empty state path leaves nowhere to store the choice, and the call reports that.
    EXPECT_FALSE(CLibraryShelf(wxString()).SetContinuesAlways(true));
}

TEST(LibraryShelfTest, WhatCannotBeKeptIsRefused)
{
    TempFolder state;
    state.MakeFile("file", "");
    EXPECT_FALSE(CLibraryShelf(wxString()).Record(wxS("/a"), wxString(), 1));
    // Reading without a state folder gives an empty shelf, while writing to it fails.
    EXPECT_TRUE(CLibraryShelf(wxString()).Load().empty());
    EXPECT_FALSE(CLibraryShelf(state.Path()).Record(wxString(), wxString(), 1));
    // The state folder is a file: the shelf cannot be written.
    EXPECT_FALSE(CLibraryShelf(state.Path("file")).Record(wxS("/a"), wxString(), 1));
}

} // namespace
