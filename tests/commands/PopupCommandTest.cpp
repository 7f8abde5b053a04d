/*
 * Runs the popup command on request addresses and checks what the fake host recorded and what was
 * left in the cache folder. Eight parameters separated by # give position, size, caption, content
 * and two flags. Content with a host, or without a query, is opened directly; local content with a
 * query is embedded in a page written to QuireStudio/temp.html, which becomes the target. Too few
 * parameters or a page that cannot be written end in one message and no popup. The host's folders
 * and code page have to be set before the command runs.
 */
#include "commands/CPopupCommand.h"
#include "request/CRequest.h"
#include "request/CRequestParser.h"
#include "support/FakeViewerHost.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

using namespace Quire::Viewer;

namespace fs = std::filesystem;

namespace {

// The tests compare whole messages, so a change of wording in the command has to be repeated here.
// The number is the count of parameters that came, and the text after the arrow is the request as
// received.
const wxString TOO_FEW = wxString::FromUTF8("팝업 요청의 인자가 모자랍니다 (8개가 필요한데 %d개가 왔습니다).\r\n->%s");
const wxString NOT_WRITTEN = wxString::FromUTF8("팝업에 보일 임시 페이지를 저장할 수 없습니다.\r\n->%s");
const char PAGE_URL[] = "file:///book/pages/p1.htm#app:ext_flash@";

// Binary mode keeps the line ends and the code page's bytes as written. A file that cannot be
// opened gives an empty string.
std::string ReadFile(const wxString& path)
{
    std::ifstream stream(fs::u8path(path.utf8_string()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// The viewer's cache folder is a fresh folder of the test's own; pages are
// written in CP949.
class PopupCommandTest : public testing::Test {
protected:
    PopupCommandTest()
    {
        m_host.m_cacheFolder = m_cache.Path();
        m_host.m_codePage = wxS("CP949");
    }

    void Run(const std::string& params)
    {
        m_url = wxString::FromUTF8(PAGE_URL + params);
        CRequest request;
        CRequestParser().Parse(m_url, &request);
        CPopupCommand(m_host).Execute(&request);
    }

    wxString TempPage() const { return m_cache.Path("QuireStudio/temp.html"); }
    // The folder is made only for the temporary page, so its absence shows that the command did
    // not start writing one.
    bool HasTempFolder() const { return fs::exists(fs::u8path(m_cache.Path("QuireStudio").utf8_string())); }

    TempFolder m_cache;
    FakeViewerHost m_host;
    wxString m_url;
};

TEST_F(PopupCommandTest, OpensThePopupAsAsked)
{
    m_host.m_pageFolder = wxS("/book/pages");
    // Numbers are read leniently: the leading blank is skipped, "300px" gives 300 and "abc" gives
    // 0. The caption keeps its trailing blank. The two flags differ only in case, and are expected
    // to come out as true and false.
    Run(" 10#-20#300px#abc#제목 #flash/intro.swf#true#TRUE");

    ASSERT_EQ(m_host.m_popups.size(), 1u);
    const CPopupRequest& popup = m_host.m_popups[0];
    EXPECT_EQ(popup.m_nLeft, 10);
    EXPECT_EQ(popup.m_nTop, -20);
    EXPECT_EQ(popup.m_nWidth, 300);
    EXPECT_EQ(popup.m_nHeight, 0);
    EXPECT_EQ(popup.m_strCaption, wxString::FromUTF8("제목 "));
    EXPECT_TRUE(popup.m_bMaximized);
    EXPECT_FALSE(popup.m_bSizingBorder);
    EXPECT_TRUE(m_host.m_messages.empty());
}

struct TargetCase {
    const char* pageFolder;
    const char* content;
    const char* target;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case;
// without it the struct would be printed as raw bytes.
void PrintTo(const TargetCase& c, std::ostream* out)
{
    *out << c.pageFolder << " + " << c.content;
}

const TargetCase TARGET_CASES[] = {
    {"/book/pages", "flash/intro.swf", "file:///book/pages/flash/intro.swf"},
    // The start-up form of the page folder keeps its separator: two at the join.
    {"/book/pages/", "intro.swf", "file:///book/pages//intro.swf"},
    {"/book/my pages", "intro.swf", "file:///book/my pages/intro.swf"},
    // The page folder is a path: what would change the address is escaped.
    {"/book/Book #1 100% (a?b)", "intro.swf", "file:///book/Book %231 100%25 (a%3Fb)/intro.swf"},
    {"/book/my%20pages", "intro.swf", "file:///book/my%2520pages/intro.swf"},
    {"/book/pages", "flash\\intro.swf", "file:///book/pages/flash/intro.swf"},
    {"/book/pages", "../flash/intro.swf", "file:///book/pages/../flash/intro.swf"},
    // An address with a host goes unchanged, its query too ("$" read as "?").
    {"/book/pages", "http://example.com/movie.swf$mode=1", "http://example.com/movie.swf?mode=1"},
    {"/book/pages", "https://example.com/a/b.htm", "https://example.com/a/b.htm"},
};

class PopupTargetTest : public PopupCommandTest, public testing::WithParamInterface<TargetCase> {};

TEST_P(PopupTargetTest, NavigatesWithoutTemporaryPage)
{
    m_host.m_pageFolder = GetParam().pageFolder;
    Run(std::string("1#2#3#4#c#") + GetParam().content + "#false#false");

    ASSERT_EQ(m_host.m_popups.size(), 1u);
    EXPECT_EQ(m_host.m_popups[0].m_strTarget, GetParam().target);
    EXPECT_TRUE(m_host.m_popups[0].m_strTempPage.empty());
    EXPECT_TRUE(m_host.m_messages.empty());
    EXPECT_FALSE(HasTempFolder());
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupTargetTest, testing::ValuesIn(TARGET_CASES));

// The content is split at its last slash: "flash/" joins the page folder in BASE, and
// "movie.swf$mode=1" becomes the embedded source with "$" turned into "?".
TEST_F(PopupCommandTest, ContentWithQueryGoesThroughTheTemporaryPage)
{
    m_host.m_pageFolder = wxS("/book/pages");
    Run("1#2#3#4#c#flash/movie.swf$mode=1#false#false");

    ASSERT_EQ(m_host.m_popups.size(), 1u);
    EXPECT_EQ(m_host.m_popups[0].m_strTarget, TempPage());
    EXPECT_EQ(m_host.m_popups[0].m_strTempPage, TempPage());
    EXPECT_TRUE(m_host.m_messages.empty());
    EXPECT_EQ(ReadFile(TempPage()), "<HTML>\r\n<HEAD>\r\n<BASE href=\"/book/pages/flash/\" />\r\n</HEAD>\r\n"
                                    "<BODY leftMargin=0 topMargin=0 rightMargin=0 bottomMargin=0 scroll=no>"
                                    "<embed src=\"movie.swf?mode=1\" width=\"100%\" height=\"100%\">\r\n"
                                    "</BODY></HTML>");
    // lstat does not follow links, so the mode is that of the folder itself: open to its owner
    // alone.
    struct stat info {};
    ASSERT_EQ(lstat(m_cache.Path("QuireStudio").utf8_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(PopupCommandTest, WritesThePageInTheViewersCodePage)
{
    m_host.m_pageFolder = wxString::FromUTF8("/책/페이지 1");
    Run("1#2#3#4#c#영화.swf$a=1#false#false");

    ASSERT_EQ(m_host.m_popups.size(), 1u);
    // Each Korean syllable takes two bytes in CP949, where UTF-8 would take three. Each escaped
    // sequence is followed by a character that is no hex digit, which ends the escape where
    // intended.
    EXPECT_EQ(ReadFile(TempPage()),
              "<HTML>\r\n<HEAD>\r\n<BASE href=\"/\xC3\xA5/\xC6\xE4\xC0\xCC\xC1\xF6 1/\" />\r\n</HEAD>\r\n"
              "<BODY leftMargin=0 topMargin=0 rightMargin=0 bottomMargin=0 scroll=no>"
              "<embed src=\"\xBF\xB5\xC8\xAD.swf?a=1\" width=\"100%\" height=\"100%\">\r\n"
              "</BODY></HTML>");
}

TEST_F(PopupCommandTest, EveryRequestWithQueryRewritesThePage)
{
    m_host.m_pageFolder = wxS("/book/pages");
    Run("1#2#3#4#c#first.swf$a=1#false#false");
    Run("1#2#3#4#c#second.swf$b=2#false#false");

    // Both popups share one file name, so the page now belongs to the second request, and nothing
    // of the first may remain in it.
    ASSERT_EQ(m_host.m_popups.size(), 2u);
    EXPECT_EQ(m_host.m_popups[1].m_strTempPage, TempPage());
    const std::string page = ReadFile(TempPage());
    EXPECT_NE(page.find("second.swf?b=2"), std::string::npos);
    EXPECT_EQ(page.find("first.swf"), std::string::npos);
}

struct TooFewCase {
    const char* text;
    int count;
};

void PrintTo(const TooFewCase& c, std::ostream* out)
{
    *out << c.text;
}

// With or without the "@", an empty list counts as 0 parameters. The last case has seven: 1, 2, 3,
// 4, c, m.swf$a=1 and true. Two cases include a query, so the count has to be checked before any
// page is written.
const TooFewCase TOO_FEW_CASES[] = {
    {"file:///book/pages/p1.htm#app:ext_flash@", 0},
    {"file:///book/pages/p1.htm#app:ext_flash", 0},
    {"file:///book/pages/p1.htm#app:ext_flash@m.swf$a=1", 1},
    {"file:///book/pages/p1.htm#app:ext_flash@1#2#3#4#c#m.swf$a=1#true", 7},
};

class TooFewParametersTest : public PopupCommandTest, public testing::WithParamInterface<TooFewCase> {};

TEST_P(TooFewParametersTest, TellsTheUserAndOpensNothing)
{
    m_host.m_pageFolder = wxS("/book/pages");
    // The whole address comes from the case, without the prefix Run adds, because one case has no
    // "@".
    const wxString text = GetParam().text;
    CRequest request;
    CRequestParser().Parse(text, &request);
    CPopupCommand(m_host).Execute(&request);

    EXPECT_TRUE(m_host.m_popups.empty());
    ASSERT_EQ(m_host.m_messages.size(), 1u);
    EXPECT_EQ(m_host.m_messages[0].text, wxString::Format(TOO_FEW, GetParam().count, text));
    EXPECT_EQ(m_host.m_messages[0].buttons, EMessageButtons::Ok);
    EXPECT_FALSE(HasTempFolder());
}

INSTANTIATE_TEST_SUITE_P(Cases, TooFewParametersTest, testing::ValuesIn(TOO_FEW_CASES));

struct WriteFailureCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Spoils the cache folder so that the page cannot be written there.
    void (*spoil)(const TempFolder& cache);
};

void PrintTo(const WriteFailureCase& c, std::ostream* out)
{
    *out << c.name;
}

const WriteFailureCase WRITE_FAILURE_CASES[] = {
    {"FolderIsAFile", [](const TempFolder& cache) { cache.MakeFile("QuireStudio", "not a folder"); }},
    {"FolderIsALink",
     [](const TempFolder& cache) {
         // The link leads to an existing folder its owner may write to, so the refusal has to come
         // from the link itself and not from missing permissions.
         cache.MakeFolder("elsewhere");
         fs::permissions(fs::u8path(cache.Path("elsewhere").utf8_string()), fs::perms::owner_all,
                         fs::perm_options::replace);
         fs::create_directory_symlink(fs::u8path(cache.Path("elsewhere").utf8_string()),
                                      fs::u8path(cache.Path("QuireStudio").utf8_string()));
     }},
    {"PageNameTaken", [](const TempFolder& cache) { cache.MakeFolder("QuireStudio/temp.html"); }},
};

class TempPageFailureTest : public PopupCommandTest, public testing::WithParamInterface<WriteFailureCase> {};

TEST_P(TempPageFailureTest, TellsTheUserAndOpensNothing)
{
    GetParam().spoil(m_cache);
    m_host.m_pageFolder = wxS("/book/pages");
    Run("1#2#3#4#c#movie.swf$a=1#false#false");

    EXPECT_TRUE(m_host.m_popups.empty());
    ASSERT_EQ(m_host.m_messages.size(), 1u);
    EXPECT_EQ(m_host.m_messages[0].text, wxString::Format(NOT_WRITTEN, TempPage()));
    EXPECT_EQ(m_host.m_messages[0].buttons, EMessageButtons::Ok);
    // In the last case a folder has the page's name, so the check is for a regular file and not
    // for mere existence.
    EXPECT_FALSE(fs::is_regular_file(fs::u8path(TempPage().utf8_string())));
    std::error_code error;
    // Only the link case creates "elsewhere", and there nothing may have been written through the
    // link. In the other cases is_empty sets `error`, which is accepted too.
    EXPECT_TRUE(fs::is_empty(fs::u8path(m_cache.Path("elsewhere").utf8_string()), error) || error);
}

INSTANTIATE_TEST_SUITE_P(Cases, TempPageFailureTest, testing::ValuesIn(WRITE_FAILURE_CASES),
                         [](const testing::TestParamInfo<WriteFailureCase>& info) { return info.param.name; });

// Here the cache folder itself is a plain file, so QuireStudio cannot be created inside it; the
// message still names the full path of the page.
TEST_F(PopupCommandTest, CacheFolderUnderAFileFails)
{
    m_cache.MakeFile("cache", "not a folder");
    m_host.m_cacheFolder = m_cache.Path("cache");
    m_host.m_pageFolder = wxS("/book/pages");
    Run("1#2#3#4#c#movie.swf$a=1#false#false");

    EXPECT_TRUE(m_host.m_popups.empty());
    ASSERT_EQ(m_host.m_messages.size(), 1u);
    EXPECT_EQ(m_host.m_messages[0].text, wxString::Format(NOT_WRITTEN, m_cache.Path("cache/QuireStudio/temp.html")));
}

TEST_F(PopupCommandTest, AWindowThatCannotBeMadeIsLeftToTheViewer)
{
    // The fake host records the request and then reports failure. The command must not add a
    // message of its own.
    m_host.m_popupOpens = false;
    m_host.m_pageFolder = wxS("/book/pages");
    Run("1#2#3#4#c#intro.swf#false#false");

    EXPECT_EQ(m_host.m_popups.size(), 1u);
    EXPECT_TRUE(m_host.m_messages.empty());
}

} // namespace
