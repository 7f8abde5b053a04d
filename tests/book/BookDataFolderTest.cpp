#include "book/CBookDataFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

fs::path FsPath(const wxString& path)
{
    return fs::u8path(path.utf8_string());
}

class BookDataFolderTest : public testing::Test {
protected:
    CBookDataFolder FolderOf(const wxString& book) const
    {
        return CBookDataFolder(m_home.Path("data"), m_home.Path("cache"), book);
    }
    TempFolder m_books;
    TempFolder m_home;
};

TEST_F(BookDataFolderTest, OneBookHasOneFolderHoweverItsFolderIsWritten)
{
    m_books.MakeFile("Math/intro.htm");
    m_books.MakeFile("Science/intro.htm");
    fs::create_directory_symlink(FsPath(m_books.Path("Math")), FsPath(m_books.Path("link")));
    const wxString id = CBookDataFolder::IdOf(m_books.Path("Math"));
    const wxString sameBook[] = {
        m_books.Path("Math") + wxS("/"),
        m_books.Path("Science") + wxS("/../Math"),
        m_books.Path("link"),
    };
    for (const wxString& written : sameBook)
        EXPECT_EQ(CBookDataFolder::IdOf(written), id) << written;
    EXPECT_NE(CBookDataFolder::IdOf(m_books.Path("Science")), id);
    EXPECT_EQ(id.length(), 16u);
    EXPECT_EQ(FolderOf(m_books.Path("link")).DataPath(), m_home.Path("data") + wxS("/quire-viewer/books/") + id);
    EXPECT_EQ(FolderOf(m_books.Path("link")).CachePath(), m_home.Path("cache") + wxS("/quire-viewer/books/") + id);
    EXPECT_EQ(FolderOf(m_books.Path("link")).BookFolder(), m_books.Path("Math"));
}

TEST_F(BookDataFolderTest, PreparesAPrivateFolderNamingTheBookAndForgetsIt)
{
    m_books.MakeFile("Math/intro.htm");
    const CBookDataFolder folder = FolderOf(m_books.Path("Math"));
    EXPECT_FALSE(folder.Exists());
    std::string failure;
    ASSERT_TRUE(folder.Prepare(failure)) << failure;
    EXPECT_TRUE(folder.Exists());
    EXPECT_EQ(fs::status(FsPath(folder.DataPath())).permissions() & fs::perms::all, fs::perms::owner_all);
    std::ifstream note(FsPath(folder.DataPath()) / CBookDataFolder::NOTE);
    std::string named;
    std::getline(note, named);
    EXPECT_EQ(named, m_books.Path("Math").utf8_string());

    m_home.MakeFile((folder.CachePath().Mid(m_home.Path().length() + 1) + wxS("/WebKitCache/entry")).utf8_string());
    const CBookDataFolder other = FolderOf(m_books.Path("Science"));
    ASSERT_TRUE(other.Prepare(failure)) << failure;
    ASSERT_TRUE(folder.Forget(failure)) << failure;
    EXPECT_FALSE(folder.Exists());
    EXPECT_FALSE(fs::exists(FsPath(folder.CachePath())));
    EXPECT_TRUE(other.Exists());
}

TEST_F(BookDataFolderTest, SaysWhyTheStateCannotBeKept)
{
    m_home.MakeFile("data");
    const CBookDataFolder underAFile = FolderOf(m_books.Path());
    std::string failure;
    EXPECT_FALSE(underAFile.Prepare(failure));
    EXPECT_NE(failure.find(underAFile.DataPath().utf8_string()), std::string::npos) << failure;

    const CBookDataFolder homeless(wxString(), wxString(), m_books.Path());
    EXPECT_FALSE(homeless.Prepare(failure));
    EXPECT_EQ(failure, "no home folder is known");
}

} // namespace
