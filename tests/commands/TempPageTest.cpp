/*
 * Checks, byte for byte, the small HTML page that embeds a piece of content. CTempPage joins a
 * page folder and a content reference, cuts the result into a base location and a content name,
 * and encodes the page in a given code page. Page builds the expected bytes from those two parts.
 * Tables cover the cut, the escaping and the encoding; the last tests cover Write, which puts the
 * page on disk.
 */
#include "commands/CTempPage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

using namespace Quire::Viewer;

namespace {

// The page as Windows wrote it: CR LF after pieces 1, 2, 3, 4 and 6, pieces
// 5 and 6 on one line, 7 and 8 on one line, nothing after "</HTML>".
std::string Page(const std::string& base, const std::string& name)
{
    // Both values go in as they stand, so callers must pass them already escaped for HTML and in
    // the bytes of the target code page.
    return "<HTML>\r\n"
           "<HEAD>\r\n"
           "<BASE href=\""
           + base
           + "\" />\r\n"
             "</HEAD>\r\n"
             "<BODY leftMargin=0 topMargin=0 rightMargin=0 bottomMargin=0 scroll=no>"
             "<embed src=\""
           + name
           + "\" width=\"100%\" height=\"100%\">\r\n"
             "</BODY></HTML>";
}

struct SplitCase {
    const char* pageFolder;
    const char* contentReference;
    const char* baseLocation;
    const char* contentName;
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << c.pageFolder << " + " << c.contentReference;
}

// The first row joins to "/book/pages/flash/movie.swf?mode=1", and the cut after the last "/"
// leaves "movie.swf?mode=1" as the name. A "/" in the query moves the cut into the query, and a
// backslash counts as a separator.
const SplitCase SPLIT_CASES[] = {
    {"/book/pages", "flash/movie.swf?mode=1", "/book/pages/flash/", "movie.swf?mode=1"},
    // The start-up form of the page folder doubles the separator at the join.
    {"/book/pages/", "flash/movie.swf?mode=1", "/book/pages//flash/", "movie.swf?mode=1"},
    {"/book/pages", "movie.swf?mode=1", "/book/pages/", "movie.swf?mode=1"},
    // "%20" becomes a blank in the base location only.
    {"/book/my pages", "a%20b/m%20x.swf?t=a%20b", "/book/my pages/a b/", "m%20x.swf?t=a%20b"},
    // The page folder is a path: what would change the address is escaped.
    {"/book/Book #1 100% (a?b)", "flash/m.swf?x=1", "/book/Book %231 100%25 (a%3Fb)/flash/", "m.swf?x=1"},
    {"/book/my%20pages", "m.swf?x", "/book/my%2520pages/", "m.swf?x"},
    // The cut is at the last "/", also inside the query.
    {"/book/pages", "flash/movie.swf?path=data/list.xml", "/book/pages/flash/movie.swf?path=data/", "list.xml"},
    {"/book/pages", "flash\\movie.swf?mode=1", "/book/pages/flash/", "movie.swf?mode=1"},
    {"/book/pages", "../flash/movie.swf?mode=1", "/book/pages/../flash/", "movie.swf?mode=1"},
};

class TempPageSplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(TempPageSplitTest, CutsAtTheLastSeparator)
{
    const SplitCase& c = GetParam();
    const CTempPage page(c.pageFolder, c.contentReference);

    EXPECT_EQ(page.GetBaseLocation(), c.baseLocation);
    EXPECT_EQ(page.GetContentName(), c.contentName);

    std::string bytes;
    // These rows give plain ASCII without characters that HTML escapes, so the texts expected from
    // the getters also serve as the expected bytes.
    ASSERT_TRUE(page.GetBytes(wxS("CP1252"), bytes));
    EXPECT_EQ(bytes, Page(c.baseLocation, c.contentName));
}

INSTANTIATE_TEST_SUITE_P(Cases, TempPageSplitTest, testing::ValuesIn(SPLIT_CASES));

struct BytesCase {
    const char* pageFolder; // UTF-8
    const char* contentReference;
    const char* codePage;
    std::string page;
};

void PrintTo(const BytesCase& c, std::ostream* out)
{
    *out << c.pageFolder << " + " << c.contentReference << " in " << c.codePage;
}

const BytesCase BYTES_CASES[] = {
    // Attribute values cannot close their quotes or open markup.
    {"/book/\"><script>x</script>", "m.swf?a=1&b=<2>", "CP1252",
     Page("/book/&quot;&gt;&lt;script&gt;x&lt;/script&gt;/", "m.swf?a=1&amp;b=&lt;2&gt;")},
    {"/book/pages", "say\"hi\".swf?x", "CP1252", Page("/book/pages/", "say&quot;hi&quot;.swf?x")},
    {"/책/페이지", "영화.swf?a=1", "CP949", Page("/\xC3\xA5/\xC6\xE4\xC0\xCC\xC1\xF6/", "\xBF\xB5\xC8\xAD.swf?a=1")},
    {"/book/café", "영화.swf?a=1", "CP1252", Page("/book/caf\xE9/", "??.swf?a=1")},
};

class TempPageBytesTest : public testing::TestWithParam<BytesCase> {};

TEST_P(TempPageBytesTest, WritesThePiecesInTheCodePage)
{
    const BytesCase& c = GetParam();
    std::string bytes;
    ASSERT_TRUE(CTempPage(wxString::FromUTF8(c.pageFolder), wxString::FromUTF8(c.contentReference))
                    .GetBytes(c.codePage, bytes));
    EXPECT_EQ(bytes, c.page);
}

INSTANTIATE_TEST_SUITE_P(Cases, TempPageBytesTest, testing::ValuesIn(BYTES_CASES));

TEST(TempPageTest, UnknownCodePageGivesNoPage)
{
    std::string bytes;
    // An unknown code page is a failure, unlike a character that cannot be encoded, which still
    // gives a page.
    EXPECT_FALSE(CTempPage(wxS("/book"), wxS("m.swf?a")).GetBytes(wxS("NO-SUCH-CODE-PAGE"), bytes));
}

TEST(TempPageWriteTest, WritesTheFileInItsFolder)
{
    const TempFolder root;
    // This folder does not exist yet, so Write has to create it before it can write the file.
    const wxString folder = root.Path("QuireStudio");

    ASSERT_TRUE(CTempPage(wxS("/book/pages"), wxS("flash/movie.swf?mode=1")).Write(folder, wxS("CP949")));

    // Write takes just the folder; the file name is fixed. The path goes through UTF-8 so that a
    // folder name outside ASCII survives.
    const std::filesystem::path file = std::filesystem::u8path((folder + wxS("/temp.html")).utf8_string());
    // Binary mode matters: on Windows, text mode would turn CR LF into LF and the comparison with
    // Page would fail.
    std::ifstream stream(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()),
              Page("/book/pages/flash/", "movie.swf?mode=1"));
}

TEST(TempPageWriteTest, UnknownCodePageWritesNothing)
{
    const TempFolder root;
    const wxString folder = root.Path("QuireStudio");

    EXPECT_FALSE(CTempPage(wxS("/book/pages"), wxS("m.swf?a")).Write(folder, wxS("NO-SUCH-CODE-PAGE")));
    // Not even the folder may appear, so the code page has to be checked before anything is
    // created on disk.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(folder.utf8_string())));
}

} // namespace
