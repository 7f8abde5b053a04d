/*
 * Checks the lookup that finds a path on disk when its letter case, or the code page its names are
 * stored in, differs from what was asked. The tests build a small book folder, ask for a path and
 * compare the reported one with the real names. A failed Find or FindInCodePage leaves the
 * caller's output untouched. AnyFolderMatches answers yes or no for folders and takes wildcards in
 * the last component.
 */
#include "platform/CFileLookup.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using Quire::Viewer::CFileLookup;

namespace {

class FileLookupTest : public testing::Test {
protected:
    FileLookupTest()
    {
        m_book.MakeFile("Pages/Chapter1/Intro.HTM");
        m_book.MakeFile("Pages/docs/Guide One.pdf");
        m_book.MakeFile(u8"문제은행/Quiz.exe");
        m_book.MakeFile(u8"Ünterricht/Ärger.pdf");
    }
    TempFolder m_book;
};

TEST_F(FileLookupTest, FindsNamesThatDifferOnlyInLetterCase)
{
    // Letter case is ignored beyond ASCII too, so "ünterricht" finds "Ünterricht". The last row
    // shows that a folder can be the result as well as a file.
    const struct {
        std::string asked;
        std::string real;
    } cases[] = {
        {"Pages/Chapter1/Intro.HTM", "Pages/Chapter1/Intro.HTM"},
        {"pages/chapter1/intro.htm", "Pages/Chapter1/Intro.HTM"},
        {"PAGES/Docs/guide one.PDF", "Pages/docs/Guide One.pdf"},
        {u8"문제은행/quiz.EXE", u8"문제은행/Quiz.exe"},
        {u8"ünterricht/ärger.PDF", u8"Ünterricht/Ärger.pdf"},
        {"pages/chapter1", "Pages/Chapter1"},
    };
    for (const auto& c : cases) {
        wxString real;
        EXPECT_TRUE(CFileLookup::Find(m_book.Path(c.asked), &real)) << c.asked;
        EXPECT_EQ(real, m_book.Path(c.real)) << c.asked;
    }
}

// 자료 and 그림 as Korean Windows wrote them (CP949), as old archives unpack.
const std::string LEGACY_FOLDER = "\xC0\xDA\xB7\xE1";
// The Korean bytes are not valid UTF-8, while ".PNG" is plain ASCII and can still be asked for as
// ".png".
const std::string LEGACY_FILE = "\xB1\xD7\xB8\xB2.PNG";

TEST_F(FileLookupTest, FindsNamesInTheLegacyCodePage)
{
    m_book.MakeFile("Pages/" + LEGACY_FOLDER + "/" + LEGACY_FILE);
    // FindInCodePage reports the path as raw bytes, because names in the old code page cannot be
    // given as UTF-8. The expected paths are therefore joined as bytes.
    const std::string root = m_book.Path().utf8_string() + "/";
    const struct {
        std::string asked;
        std::string disk;
    } cases[] = {
        {u8"Pages/자료/그림.PNG", "Pages/" + LEGACY_FOLDER + "/" + LEGACY_FILE},
        {u8"pages/자료/그림.png", "Pages/" + LEGACY_FOLDER + "/" + LEGACY_FILE},
        {u8"Pages/자료", "Pages/" + LEGACY_FOLDER},
        {u8"Pages/./자료/../docs/guide one.pdf", "Pages/./" + LEGACY_FOLDER + "/../docs/Guide One.pdf"},
        {"pages/chapter1/intro.htm", "Pages/Chapter1/Intro.HTM"},
    };
    for (const auto& c : cases) {
        std::string disk;
        EXPECT_TRUE(CFileLookup::FindInCodePage(m_book.Path(c.asked), wxS("CP949"), disk)) << c.asked;
        EXPECT_EQ(disk, root + c.disk) << c.asked;
    }
    std::string disk = "unchanged";
    // Four ways to miss: Find tries no code page, the name does not exist, CP932 does not give the
    // stored bytes, and the file lies in another folder. The last three calls must not touch disk.
    EXPECT_FALSE(CFileLookup::Find(m_book.Path(u8"Pages/자료/그림.PNG")));
    EXPECT_FALSE(CFileLookup::FindInCodePage(m_book.Path(u8"Pages/자료/없음.png"), wxS("CP949"), disk));
    EXPECT_FALSE(CFileLookup::FindInCodePage(m_book.Path(u8"Pages/자료/그림.PNG"), wxS("CP932"), disk));
    EXPECT_FALSE(CFileLookup::FindInCodePage(m_book.Path(u8"Pages/그림.PNG"), wxS("CP949"), disk));
    EXPECT_EQ(disk, "unchanged");
}

TEST_F(FileLookupTest, KeepsTheShapeOfThePath)
{
    // Only the names are corrected. Double slashes, ".", ".." and a slash at the end come back as
    // they were asked.
    wxString real;
    ASSERT_TRUE(CFileLookup::Find(m_book.Path("pages") + wxS("//docs/./GUIDE ONE.pdf"), &real));
    EXPECT_EQ(real, m_book.Path("Pages") + wxS("//docs/./Guide One.pdf"));
    ASSERT_TRUE(CFileLookup::Find(m_book.Path("pages/docs/../chapter1/"), &real));
    EXPECT_EQ(real, m_book.Path("Pages/docs/../Chapter1/"));
}

TEST_F(FileLookupTest, WalksOnPastATwinThroughLinksAndParentFolders)
{
    // ".." after a link leads to the parent of where the link points, as the
    // system resolves the path the viewer then opens.
    std::filesystem::create_directory_symlink("Chapter1", CFileLookup::ToFsPath(m_book.Path("Pages/Link")));
    // A link target is relative to the folder that holds the link, so this one leads out of Pages
    // to its sibling Ünterricht.
    std::filesystem::create_directory_symlink(u8"../Ünterricht", CFileLookup::ToFsPath(m_book.Path("Pages/Away")));
    // Away points to Ünterricht, whose parent is the book folder, so "pages/away/../문제은행" is found
    // there. Cancelling "away/.." as text would search Pages and miss it. A file in the place of a
    // folder ends the search, even when ".." follows it.
    const struct {
        std::string asked;
        std::string real; // empty: not found
    } cases[] = {
        {"pages/link/intro.htm", "Pages/Link/Intro.HTM"},
        {"pages/LINK/../DOCS/guide one.pdf", "Pages/Link/../docs/Guide One.pdf"},
        {u8"pages/away/../문제은행/QUIZ.exe", u8"Pages/Away/../문제은행/Quiz.exe"},
        {u8"pages/away/ärger.pdf", u8"Pages/Away/Ärger.pdf"},
        {"pages/docs/./../chapter1//intro.htm", "Pages/docs/./../Chapter1//Intro.HTM"},
        {"pages/docs/guide one.pdf/intro.htm", ""},
        {"pages/docs/guide one.pdf/../guide one.pdf", ""},
        {"pages/link/../link/../missing", ""},
    };
    for (const auto& c : cases) {
        wxString real;
        EXPECT_EQ(CFileLookup::Find(m_book.Path(c.asked), &real), !c.real.empty()) << c.asked;
        if (c.real.empty())
            continue;
        EXPECT_EQ(real, m_book.Path(c.real)) << c.asked;
        // Here the system resolves the reported path itself, which confirms that it leads to
        // something that can be opened.
        EXPECT_TRUE(std::filesystem::exists(CFileLookup::ToFsPath(real))) << c.asked;
    }
}

TEST_F(FileLookupTest, PathsOfManyComponentsAreResolvedUpToTheSystemsLimit)
{
    std::string asked = "pages";
    // Each round adds the 8 bytes of "/docs/..". 400 rounds make 3200 bytes, which with a short
    // temporary path stays below the Linux limit of 4096; the 800 rounds reached further down make
    // 6400 and exceed it.
    for (int i = 0; i < 400; ++i)
        asked += "/docs/..";
    wxString real;
    ASSERT_TRUE(CFileLookup::Find(m_book.Path(asked + "/chapter1/intro.htm"), &real));
    EXPECT_TRUE(real.StartsWith(m_book.Path("Pages/docs/../docs/..")));
    EXPECT_TRUE(real.EndsWith(wxS("/docs/../Chapter1/Intro.HTM")));
    EXPECT_FALSE(CFileLookup::Find(m_book.Path(asked + "/chapter1/missing.htm")));
    // A path longer than the system takes cannot be opened: it is not found.
    for (int i = 0; i < 400; ++i)
        asked += "/docs/..";
    EXPECT_FALSE(CFileLookup::Find(m_book.Path(asked + "/chapter1/intro.htm")));
}

TEST_F(FileLookupTest, MissingNamesAreNotFound)
{
    wxString real = wxS("untouched");
    EXPECT_FALSE(CFileLookup::Find(m_book.Path("pages/missing.pdf"), &real));
    EXPECT_FALSE(CFileLookup::Find(m_book.Path("missing/Guide One.pdf"), &real));
    // Percent escapes are not decoded here: "%20" is three ordinary characters, not a space.
    EXPECT_FALSE(CFileLookup::Find(m_book.Path("Pages/docs/Guide%20One.pdf"), &real));
    EXPECT_EQ(real, wxS("untouched"));
}

TEST_F(FileLookupTest, PrefersTheExactNameAmongTwins)
{
    m_book.MakeFile("Pages/docs/readme.txt");
    m_book.MakeFile("Pages/docs/README.txt");
    wxString real;
    ASSERT_TRUE(CFileLookup::Find(m_book.Path("Pages/docs/README.txt"), &real));
    EXPECT_EQ(real, m_book.Path("Pages/docs/README.txt"));
    // Neither twin has exactly this spelling, so name order decides: "R" (0x52) comes before "r"
    // (0x72), which puts README.txt first.
    ASSERT_TRUE(CFileLookup::Find(m_book.Path("Pages/docs/Readme.txt"), &real));
    EXPECT_EQ(real, m_book.Path("Pages/docs/README.txt")) << "the first twin in name order";
}

TEST_F(FileLookupTest, FolderSearchMatchesWildcardsInTheLastComponent)
{
    EXPECT_TRUE(CFileLookup::AnyFolderMatches(m_book.Path("pages/chap*")));
    EXPECT_TRUE(CFileLookup::AnyFolderMatches(m_book.Path("PAGES/?ocs")));
    EXPECT_TRUE(CFileLookup::AnyFolderMatches(m_book.Path(u8"문제*")));
    // "?" stands for one character, not one byte: each Korean letter here takes three bytes in
    // UTF-8.
    EXPECT_TRUE(CFileLookup::AnyFolderMatches(m_book.Path(u8"?제은?")));
    EXPECT_TRUE(CFileLookup::AnyFolderMatches(m_book.Path("pages/*a*e*1")));
    // "*" may also stand for nothing, so two in a row match like one.
    EXPECT_TRUE(CFileLookup::AnyFolderMatches(m_book.Path("pages/**")));
    EXPECT_FALSE(CFileLookup::AnyFolderMatches(m_book.Path("pages/chapter1?")));
    EXPECT_FALSE(CFileLookup::AnyFolderMatches(m_book.Path("pages/?")));
    // docs holds a file but no folder, so even "*" finds nothing there.
    EXPECT_FALSE(CFileLookup::AnyFolderMatches(m_book.Path("pages/docs/*")));
    // A wildcard before the last component is not expanded, and the slash at the end of the next
    // path leaves no name to match.
    EXPECT_FALSE(CFileLookup::AnyFolderMatches(m_book.Path("pag*/docs")));
    EXPECT_FALSE(CFileLookup::AnyFolderMatches(m_book.Path("pages/")));
}

} // namespace
