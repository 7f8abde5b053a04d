/*
 * Checks which addresses CBookFiles turns into a file on disk and which it refuses. The fixture
 * builds a real book folder, a neighbour outside it and links that lead from one to the other, and
 * registers only the book as a root. Tests then add a code page, a second root or a single file
 * address where they need one, and mostly ask through Resolved, which turns a failure into the
 * word "refused". The MIME type test needs no files.
 */
#include "scheme/CBookFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class BookFilesTest : public testing::Test {
protected:
    BookFilesTest()
    {
        m_place.MakeFile("book/intro.htm");
        m_place.MakeFile("book/pages/Ch2.htm");
        m_place.MakeFile("book/pages/img/Logo.SVG");
        m_place.MakeFile(u8"book/문제은행/My File.htm");
        m_place.MakeFile("outside/secret.txt");
        // An existing folder inside the book, to show that a folder is refused even though nothing
        // about its place is wrong.
        m_place.MakeFolder("book/pages/empty");
        // Both links lie inside the book and their addresses look harmless, so a check of the path
        // text alone would let them through; the target has to be judged.
        std::filesystem::create_symlink(Fs("outside/secret.txt"), Fs("book/leak.txt"));
        std::filesystem::create_symlink(Fs("outside"), Fs("book/leakdir"));
        m_files.AddRoot(m_place.Path("book"));
    }

    std::filesystem::path Fs(const std::string& relative) const
    {
        // u8path reads the bytes as UTF-8, so the Korean names do not depend on the locale the
        // tests run in.
        return std::filesystem::u8path(m_place.Path(relative).utf8_string());
    }

    wxString Resolved(const wxString& escapedPath) const
    {
        wxString file;
        return m_files.Resolve(escapedPath, file) ? file : wxString(wxS("refused"));
    }

    wxString Real(const std::string& relative) const
    {
        // Resolve answers with the real path in the disk's own spelling, so the expected value
        // must be canonical too, for instance when the temporary folder itself lies behind a link.
        // The file must exist, or canonical throws.
        return wxString::FromUTF8(std::filesystem::canonical(Fs(relative)).u8string());
    }

    TempFolder m_place;
    CBookFiles m_files;
};

TEST_F(BookFilesTest, ServesBookFilesRegardlessOfLetterCase)
{
    const wxString book = m_place.Path("book");
    EXPECT_EQ(Resolved(book + wxS("/intro.htm")), Real("book/intro.htm"));
    EXPECT_EQ(Resolved(book + wxS("/pages/ch2.htm")), Real("book/pages/Ch2.htm"));
    EXPECT_EQ(Resolved(book + wxS("/PAGES/IMG/logo.svg")), Real("book/pages/img/Logo.SVG"));
    // A ".." is accepted as long as the result stays inside the book.
    EXPECT_EQ(Resolved(book + wxS("/pages/../intro.htm")), Real("book/intro.htm"));
    // The browser escapes blanks and non-ASCII characters.
    EXPECT_EQ(Resolved(book + wxS("/%EB%AC%B8%EC%A0%9C%EC%9D%80%ED%96%89/my%20file.htm")),
              Real(u8"book/문제은행/My File.htm"));
}

TEST_F(BookFilesTest, ServesNamesInTheLegacyCodePage)
{
    // 자료.htm as Korean Windows wrote it; the page names it in Unicode.
    const std::string legacy = "\xC0\xDA\xB7\xE1.htm";
    m_place.MakeFile("book/pages/" + legacy);
    m_place.MakeFile("outside/" + legacy);
    // Fs gets only the folder, and the name is appended as raw bytes: they are no valid UTF-8 and
    // would not survive the way through wxString.
    std::filesystem::create_symlink(Fs("outside") / legacy, Fs("book") / legacy);
    m_files.SetLegacyCodePage(wxS("CP949"));
    const wxString asked = m_place.Path("book") + wxS("/PAGES/%EC%9E%90%EB%A3%8C.htm");
    wxString file;
    std::string disk;
    // The two outputs differ here: file keeps the address as asked, unescaped and with "PAGES" in
    // capitals, while disk holds the real folder's spelling and the legacy bytes needed to open
    // the file.
    ASSERT_TRUE(m_files.Resolve(asked, file, &disk));
    EXPECT_EQ(file, m_place.Path("book") + wxString::FromUTF8(u8"/PAGES/자료.htm"));
    EXPECT_EQ(disk, std::filesystem::canonical(Fs("book/pages") / legacy).string());
    // A link among them that leads out of the book is refused as any other.
    EXPECT_EQ(Resolved(m_place.Path("book") + wxS("/%EC%9E%90%EB%A3%8C.htm")), wxS("refused"));
    // CP932 has no Hangul, so the asked name has no legacy form to look for; an empty code page
    // leaves only the Unicode name, which is not on disk.
    m_files.SetLegacyCodePage(wxS("CP932"));
    EXPECT_EQ(Resolved(asked), wxS("refused"));
    m_files.SetLegacyCodePage(wxString());
    EXPECT_EQ(Resolved(asked), wxS("refused"));
}

TEST_F(BookFilesTest, RefusesEverythingOutsideTheBook)
{
    // The list covers climbing out by "..", plain and escaped, paths and links that lead outside,
    // folders, a missing file, a relative path and an empty one. "%2E%2E" shows that the check
    // must come after unescaping.
    const wxString book = m_place.Path("book");
    for (const wxString& path : {
             book + wxS("/../outside/secret.txt"),
             book + wxS("/pages/../../outside/secret.txt"),
             book + wxS("/%2E%2E/outside/secret.txt"),
             m_place.Path("outside/secret.txt"),
             wxString(wxS("/etc/hostname")),
             book + wxS("/leak.txt"),
             book + wxS("/leakdir/secret.txt"),
             book + wxS("/pages/empty"),
             book + wxS("/missing.htm"),
             book,
             wxString(wxS("relative/intro.htm")),
             wxString(),
         })
        EXPECT_EQ(Resolved(path), wxS("refused")) << path;
}

TEST_F(BookFilesTest, EscapesThatAreNoUtf8AreRefusedQuietly)
{
    // wx decodes such bytes into characters outside Unicode, then refuses,
    // with an assertion (a dialog in the viewer), to convert them back.
    static bool asserted;
    // The handler is a plain function pointer, so its lambda can capture nothing and the flag has
    // to be static. It is reset because a static keeps its value when the test is repeated in one
    // process.
    asserted = false;
    const wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString&) { asserted = true; });
    const wxString book = m_place.Path("book");
    // The first sequence decodes to 0x138428, above the last Unicode character 0x10FFFF, the
    // second to 0xDB2C, half of a surrogate pair, and the byte FF never occurs in UTF-8.
    for (const wxString& path :
         {book + wxS("/%F4%B8%90%A8.htm"), book + wxS("/%ED%AC%AC.htm"), book + wxS("/pages/%FF/x.htm")})
        EXPECT_EQ(Resolved(path), wxS("refused")) << path;
    // The handler is global to the process, so it goes back before other tests run.
    wxSetAssertHandler(previous);
    EXPECT_FALSE(asserted);
}

TEST_F(BookFilesTest, ASecondRootServesItsOwnFiles)
{
    m_place.MakeFile("player/ruffle.js");
    EXPECT_EQ(Resolved(m_place.Path("player/ruffle.js")), wxS("refused"));
    m_files.AddRoot(m_place.Path("player"));
    EXPECT_EQ(Resolved(m_place.Path("player/ruffle.js")), Real("player/ruffle.js"));
}

TEST(BookFilesMimeTest, GivesTypesWithoutCharset)
{
    // The ending is compared without regard to case and taken from the file name only: in
    // "/b.d/readme" the dot belongs to the folder.
    const struct {
        const char* file;
        const char* type;
    } cases[] = {
        // Fixed, whatever the desktop's database says.
        {"/b/p.HTM", "text/html"},
        {"/b/m.swf", "application/x-shockwave-flash"},
        {"/b/r.wasm", "application/wasm"},
        {"/b/r.js", "text/javascript"},
        {"/b/d.xml", "text/xml"},
        // Windows Media, by the name the media player knows.
        {"/b/v.wmv", "video/x-ms-asf"},
        {"/b/s.WMA", "video/x-ms-asf"},
        {"/b/v.asf", "video/x-ms-asf"},
        // The other media of that era, from the desktop's database.
        {"/b/v.avi", "video/x-msvideo"},
        {"/b/m.mid", "audio/midi"},
        {"/b/v.mpg", "video/mpeg"},
        {"/b/s.mp3", "audio/mpeg"},
        // Names the database does not know.
        {"/b.d/readme", "application/octet-stream"},
        {"/b/x.zzqq", "application/octet-stream"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBookFiles::MimeType(wxString::FromUTF8(c.file)), wxString::FromUTF8(c.type)) << c.file;
}

} // namespace

namespace {

TEST_F(BookFilesTest, ServesAFileAtTheAddressTheViewerChoseAndNoOther)
{
    m_place.MakeFile("fonts/NanumGothic.ttf", "font");
    // This opens one exact address for a file that lies under no root. The first path is the
    // address, the second the place on disk.
    m_files.AddFileAt(m_place.Path("player/fonts/sans.ttf"), m_place.Path("fonts/NanumGothic.ttf"));
    wxString file;
    std::string diskPath;
    ASSERT_TRUE(m_files.Resolve(m_place.Path("player/fonts/sans.ttf"), file, &diskPath));
    EXPECT_EQ(file, m_place.Path("player/fonts/sans.ttf"));
    EXPECT_EQ(diskPath, m_place.Path("fonts/NanumGothic.ttf").utf8_string());
    // Neither where the file lies, nor a neighbour of the address, nor
    // another case of it.
    EXPECT_EQ(Resolved(m_place.Path("fonts/NanumGothic.ttf")), wxS("refused"));
    EXPECT_EQ(Resolved(m_place.Path("player/fonts/serif.ttf")), wxS("refused"));
    EXPECT_EQ(Resolved(m_place.Path("player/fonts/SANS.ttf")), wxS("refused"));
    // The permitted address used as the start of a longer path opens nothing either, although the
    // ".." steps would end at the same font.
    EXPECT_EQ(Resolved(m_place.Path("player/fonts/sans.ttf/../../../fonts/NanumGothic.ttf")), wxS("refused"));
}

} // namespace
