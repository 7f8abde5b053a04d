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

TEST_F(FileLookupTest, KeepsTheShapeOfThePath)
{
    wxString real;
    ASSERT_TRUE(CFileLookup::Find(m_book.Path("pages") + wxS("//docs/./GUIDE ONE.pdf"), &real));
    EXPECT_EQ(real, m_book.Path("Pages") + wxS("//docs/./Guide One.pdf"));
    ASSERT_TRUE(CFileLookup::Find(m_book.Path("pages/docs/../chapter1/"), &real));
    EXPECT_EQ(real, m_book.Path("Pages/docs/../Chapter1/"));
}

TEST_F(FileLookupTest, MissingNamesAreNotFound)
{
    wxString real = wxS("untouched");
    EXPECT_FALSE(CFileLookup::Find(m_book.Path("pages/missing.pdf"), &real));
    EXPECT_FALSE(CFileLookup::Find(m_book.Path("missing/Guide One.pdf"), &real));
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
    ASSERT_TRUE(CFileLookup::Find(m_book.Path("Pages/docs/Readme.txt"), &real));
    EXPECT_EQ(real, m_book.Path("Pages/docs/README.txt")) << "the first twin in name order";
}

TEST_F(FileLookupTest, FolderSearchMatchesWildcardsInTheLastComponent)
{
    EXPECT_TRUE(CFileLookup::AnyFolderMatches(m_book.Path("pages/chap*")));
    EXPECT_TRUE(CFileLookup::AnyFolderMatches(m_book.Path("PAGES/?ocs")));
    EXPECT_TRUE(CFileLookup::AnyFolderMatches(m_book.Path(u8"문제*")));
    EXPECT_TRUE(CFileLookup::AnyFolderMatches(m_book.Path(u8"?제은?")));
    EXPECT_TRUE(CFileLookup::AnyFolderMatches(m_book.Path("pages/*a*e*1")));
    EXPECT_TRUE(CFileLookup::AnyFolderMatches(m_book.Path("pages/**")));
    EXPECT_FALSE(CFileLookup::AnyFolderMatches(m_book.Path("pages/chapter1?")));
    EXPECT_FALSE(CFileLookup::AnyFolderMatches(m_book.Path("pages/?")));
    EXPECT_FALSE(CFileLookup::AnyFolderMatches(m_book.Path("pages/docs/*")));
    EXPECT_FALSE(CFileLookup::AnyFolderMatches(m_book.Path("pag*/docs")));
    EXPECT_FALSE(CFileLookup::AnyFolderMatches(m_book.Path("pages/")));
}

} // namespace
