/*
 * Checks folder listing against a real temporary tree: which items Read returns, how links count,
 * when size and time become known, and how FindFolder resolves a path. Details come in a second
 * step: Read gives entries whose m_bDetails is false, and ReadDetails then fills one entry, given
 * the folder it was read from. Names turns a listing into sorted strings, so the expectations
 * don't depend on the order in which the file system gives the items.
 */
#include "SetModified.h"
#include "explorer/CFolderReader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace Quire::Viewer;

namespace {

using EContents = CFolderReader::EContents;

// "name" for a file, "name/" for a folder, sorted.
std::vector<std::string> Names(const std::vector<CFolderEntry>& entries)
{
    std::vector<std::string> names;
    for (const CFolderEntry& entry : entries)
        names.push_back(entry.m_strName.utf8_string() + (entry.m_bFolder ? "/" : ""));
    // Strings compare by unsigned byte, so a UTF-8 name such as 자료.txt comes after the names that
    // start with a Latin letter.
    std::sort(names.begin(), names.end());
    return names;
}

class FolderReaderTest : public testing::Test {
protected:
    FolderReaderTest()
    {
        m_root.MakeFolder("book/docs/sub");
        m_root.MakeFolder("book/docs/.cache");
        m_root.MakeFolder("book/docs/Old Drafts");
        m_root.MakeFile("book/docs/guide.pdf", "12345");
        m_root.MakeFile("book/docs/.profile");
        m_root.MakeFile("book/docs/secret.txt");
        m_root.MakeFile(u8"book/docs/자료.txt");
        // The list mixes CRLF and LF endings, a name that does not exist and an empty line. The
        // carriage return must be dropped, or secret.txt would not match and would turn up in the
        // listing.
        m_root.MakeFile("book/docs/.hidden", "secret.txt\r\nOld Drafts\nnot-there\n\n");
    }

    wxString Docs() const { return m_root.Path("book/docs"); }

    TempFolder m_root;
};

} // namespace

TEST_F(FolderReaderTest, LeavesOutDotNamesAndNamesTheHiddenFileLists)
{
    EXPECT_EQ(Names(CFolderReader::Read(Docs(), EContents::All)),
              (std::vector<std::string>{"guide.pdf", "sub/", u8"자료.txt"}));
}

TEST_F(FolderReaderTest, FoldersOnlyLeavesOutFiles)
{
    // The .hidden list counts for folders too: Old Drafts is left out here although it is a
    // folder.
    EXPECT_EQ(Names(CFolderReader::Read(Docs(), EContents::FoldersOnly)), std::vector<std::string>{"sub/"});
}

TEST_F(FolderReaderTest, LinksCountAsWhatTheyStandFor)
{
    namespace fs = std::filesystem;
    fs::create_symlink(fs::u8path(m_root.Path("book/docs/sub").utf8_string()),
                       fs::u8path(m_root.Path("book/docs/to-sub").utf8_string()));
    fs::create_symlink(fs::u8path(m_root.Path("book/docs/guide.pdf").utf8_string()),
                       fs::u8path(m_root.Path("book/docs/to-guide").utf8_string()));
    // The target does not exist, so the link cannot count as a folder: All lists it like a file
    // and FoldersOnly drops it.
    fs::create_symlink("nowhere", fs::u8path(m_root.Path("book/docs/broken").utf8_string()));

    EXPECT_EQ(Names(CFolderReader::Read(Docs(), EContents::All)),
              (std::vector<std::string>{"broken", "guide.pdf", "sub/", "to-guide", "to-sub/", u8"자료.txt"}));
    EXPECT_EQ(Names(CFolderReader::Read(Docs(), EContents::FoldersOnly)),
              (std::vector<std::string>{"sub/", "to-sub/"}));
}

TEST_F(FolderReaderTest, AFolderThatCannotBeReadHasNoItems)
{
    EXPECT_TRUE(CFolderReader::Read(m_root.Path("book/missing"), EContents::All).empty());
    EXPECT_TRUE(CFolderReader::Read(m_root.Path("book/docs/guide.pdf"), EContents::All).empty());
    EXPECT_TRUE(CFolderReader::Read(wxString(), EContents::All).empty());
}

TEST_F(FolderReaderTest, DetailsAreLookedUpOnRequest)
{
    SetModified(m_root.Path("book/docs/guide.pdf"), 1714575840);
    std::vector<CFolderEntry> entries = CFolderReader::Read(Docs(), EContents::All);
    auto guide = std::find_if(entries.begin(), entries.end(),
                              [](const CFolderEntry& entry) { return entry.m_strName == wxS("guide.pdf"); });
    ASSERT_NE(guide, entries.end());
    EXPECT_FALSE(guide->m_bDetails);

    ASSERT_TRUE(CFolderReader::ReadDetails(Docs(), *guide));
    EXPECT_TRUE(guide->m_bDetails);
    EXPECT_EQ(guide->m_nSize, 5u);
    EXPECT_EQ(guide->m_nModified, 1714575840);
}

TEST_F(FolderReaderTest, DetailsOfAnItemThatWentAreNotKnown)
{
    std::vector<CFolderEntry> entries = CFolderReader::Read(Docs(), EContents::All);
    // With no entries the loop below would check nothing and still pass.
    ASSERT_FALSE(entries.empty());
    std::filesystem::remove_all(std::filesystem::u8path(Docs().utf8_string()));
    for (CFolderEntry& entry : entries) {
        EXPECT_FALSE(CFolderReader::ReadDetails(Docs(), entry)) << entry.m_strName;
        EXPECT_FALSE(entry.m_bDetails) << entry.m_strName;
    }
}

TEST_F(FolderReaderTest, FindsFoldersAsWindowsDid)
{
    const wxString book = m_root.Path("book");
    // FindFolder ignores letter case but gives back the spelling on disk: /DOCS/Sub becomes
    // /docs/sub. A star is an ordinary character, so /do* does not find docs.
    const struct {
        wxString path;
        bool found;
        wxString realPath;
    } cases[] = {
        {book + wxS("/docs"), true, book + wxS("/docs")},
        {book + wxS("/DOCS/Sub"), true, book + wxS("/docs/sub")},
        {book + wxS("//docs/./sub/../sub/"), true, book + wxS("/docs/sub")},
        {wxS("/"), true, wxS("/")},
        {book + wxS("/docs/guide.pdf"), false, wxString()},
        {book + wxS("/missing"), false, wxString()},
        {book + wxS("/do*"), false, wxString()},
    };
    for (const auto& c : cases) {
        // A mark that shows whether a failed search leaves the caller's string alone.
        wxString realPath = wxS("unchanged");
        EXPECT_EQ(CFolderReader::FindFolder(c.path, &realPath), c.found) << c.path;
        EXPECT_EQ(realPath, c.found ? c.realPath : wxString(wxS("unchanged"))) << c.path;
    }
}
