/*
 * Runs the book check over small books written to a temporary folder and compares the report it
 * fills. SOUND_BOOK is a book without findings, and the table rows lay a few changed files over
 * it, so a finding can be traced to the change. The fixture's Check writes the files, runs
 * CBookCheck with a fake media probe and returns the report. Files stay in the folder between
 * calls, so tests that call Check in a loop empty it first. The last two tests call CBookCheck
 * directly, without a probe.
 */
#include "tools/CBookCheck.h"
#include "tools/CBookIndex.h"
#include "tools/IMediaProbe.h"

#include "../movie/SwfBuilder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

using ECategory = CCheckReport::ECategory;
using ESeverity = CCheckReport::ESeverity;
using namespace SwfBuilder;

// Plays every file but those whose content is "unplayable", as a machine
// without one decoder would.
class CFakeProbe : public IMediaProbe {
public:
    CResult Probe(const std::string& path) override
    {
        // Noted before the file is read, so the list shows which files were asked about, in what
        // order and how often.
        probed.push_back(path);
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        CResult result;
        // The whole content is compared, so a file that merely contains the word still plays.
        result.m_bPlayable = content.str() != "unplayable";
        if (!result.m_bPlayable) {
            result.m_strProblem = "GStreamer has no element for it";
            result.m_strMissing = "Windows Media Audio 9 decoder";
            result.m_strPackage = "gstreamer1.0-libav";
        }
        return result;
    }
    // Grows with each call and is not cleared between the runs of one test.
    std::vector<std::string> probed;
};

// A movie whose frame asks for `request` with getURL and names `file`.
std::string MovieNaming(const std::string& request, const std::string& file)
{
    // The file name is only pushed as a string and no action uses it, so the check has to find it
    // among the strings of the movie. The zero byte ends the action list.
    const std::string actions = Action(0x83, Str(request) + Str("")) + PushString(file) + std::string(1, '\0');
    return Movie(6, Tag(12, actions));
}

// A sound book: every page, request, file, movie and sound in order.
const std::map<std::string, std::string> SOUND_BOOK = {
    {"Lesson.exe", "MZ"},
    {"intro.htm", "<html><head><meta charset=\"utf-8\"><link rel=\"stylesheet\" href=\"style.css\"></head>\n"
                  "<body background=\"img/bg.gif\">\n"
                  "<a href=\"#app:link@docs/guide.pdf\">guide</a>\n"
                  "<a href=\"#app:ext_flash@0#0#100#100#Pop#pop.htm#false#false\">popup</a>\n"
                  "<img src=\"IMG/LOGO.GIF\"><embed src=\"movies/m.swf\"><embed src=\"sound/a.wav\">\n"
                  "<a href=\"#app:link@docs\">folder</a><a href=\"http://example.com/\">web</a>\n"
                  "</body></html>\n"},
    {"pop.htm", "<p>popup</p><script src=\"js/menu.js\"></script>\n"
                "<script language=\"VBScript\">\nSub cmdGo_OnClick\n  MsgBox \"Go\", vbOKOnly\nEnd Sub\n</script>"},
    // Its request resolves against the page that loads it, not its own folder.
    {"js/menu.js", "function guide() {\n  location.href = \"#app:link@docs/guide.pdf\";\n}\n"},
    {"style.css", "body { background: url(img/logo.gif) }"},
    {"docs/guide.pdf", "%PDF"},
    {"img/bg.gif", "GIF89a"},
    {"img/logo.gif", "GIF89a"},
    {"movies/m.swf", MovieNaming("#app:link@docs/guide.pdf", "img/logo.gif")},
    {"sound/a.wav", "RIFF"},
};

// GoogleTest builds a new fixture for each test, so the folder and the list of probed files start
// out empty there, but all Check calls within one test share them.
class BookCheckTest : public testing::Test {
protected:
    // The sound book with `changes` (an empty content removes the file).
    CCheckReport Check(const std::map<std::string, std::string>& changes)
    {
        std::map<std::string, std::string> files = SOUND_BOOK;
        // Replaces a file of the sound book or adds a new one. The map is a copy, so SOUND_BOOK
        // stays the same for the next row.
        for (const auto& [name, content] : changes)
            files[name] = content;
        for (const auto& [name, content] : files) {
            // An empty content only keeps the file from being written. It does not delete one that
            // an earlier call left in the folder.
            if (!content.empty())
                m_book.MakeFile(name, content);
        }
        CBookCheck check(&m_probe, nullptr);
        CCheckReport report;
        std::string error;
        // GoogleTest's ASSERT macros need a function that returns void, so this is an EXPECT, and
        // the report is returned even when the run fails.
        EXPECT_TRUE(check.Run(m_book.Path(), wxS("CP949"), report, error)) << error;
        return report;
    }

    TempFolder m_book;
    CFakeProbe m_probe;
};

// The page is a path relative to the book's root and is empty for a finding about the whole book.
// Lines count from 1; 0 stands for no line, as with movies.
struct Expected {
    ECategory category;
    std::string kind;
    std::string page;
    int line;
};

std::string Describe(const CCheckReport& report)
{
    // Indented JSON, used as the message when an expectation about the findings fails.
    return report.ToJson().dump(1);
}

TEST_F(BookCheckTest, ASoundBookReportsNothing)
{
    const CCheckReport report = Check({});
    // The sound book holds some near misses that must stay silent: intro.htm asks for IMG/LOGO.GIF
    // while the disk has img/logo.gif, one link opens the folder docs, and another leads to the
    // web.
    EXPECT_TRUE(report.m_findings.empty()) << Describe(report);
    EXPECT_FALSE(report.Breaks());
    EXPECT_EQ(report.m_book.m_strName, "Lesson");
    EXPECT_EQ(report.m_book.m_strStartPage, "intro.htm");
    EXPECT_EQ(report.m_book.m_strProgram, "Lesson.exe");
    EXPECT_EQ(report.m_book.m_nPages, 2u);
    // This is pop.htm; intro.htm declares utf-8 in its meta tag.
    EXPECT_EQ(report.m_book.m_nPagesWithoutCharset, 1u);
    EXPECT_EQ(report.m_book.m_nRequests, 5u) << "three links, the script's and the movie's getURL";
    ASSERT_EQ(report.m_movies.size(), 1u);
    EXPECT_EQ(report.m_movies[0].m_nVersion, 6);
    // Holds both the getURL request and the file name that is only pushed, in the order they have
    // in the movie.
    EXPECT_EQ(report.m_movies[0].m_addresses, (std::vector<std::string>{"#app:link@docs/guide.pdf", "img/logo.gif"}));
    // Only the sound goes to the probe; the movie, the pictures and the PDF do not.
    EXPECT_EQ(m_probe.probed, (std::vector<std::string>{m_book.Path("sound/a.wav").utf8_string()}));
    const std::string summary = report.ToText(false);
    EXPECT_NE(summary.find("  movies: 1 × version 6, AS1/AS2, none\n"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Nothing in this book would break."), std::string::npos) << summary;
}

TEST_F(BookCheckTest, NamesEachPlantedFaultWithItsPage)
{
    const struct {
        std::map<std::string, std::string> changes;
        Expected expected;
    } cases[] = {
        // Without the start page the movie would be read from its own folder.
        {{{"intro.htm", ""}, {"movies/m.swf", ""}}, {ECategory::Book, "no-start-page", "", 0}},
        {{{"lessons/l1.htm", "<p>\n<a href=\"#app:link@../docs/nothing.pdf\">x</a>"}},
         {ECategory::Request, "missing-document", "lessons/l1.htm", 2}},
        {{{"l2.htm", "<a href=\"#app:ext_flash@0#0#9#9#c#nopop.htm#false#false\">"}},
         {ECategory::Request, "missing-popup-page", "l2.htm", 1}},
        {{{"l2.htm", "\n\n<a href=\"#app:ext_flash@0#0#9\">"}},
         {ECategory::Request, "malformed-parameters", "l2.htm", 3}},
        {{{"l2.htm", "<a href=\"http://example.com/x.htm#app:exit@\">"}}, {ECategory::Request, "refused", "l2.htm", 1}},
        {{{"l2.htm", "<a href=\"#app:link@\">"}}, {ECategory::Request, "malformed-parameters", "l2.htm", 1}},
        {{{"l2.htm", "<a href=\"#app:link@docs/\">"}}, {ECategory::Request, "missing-document", "l2.htm", 1}},
        {{{"l2.htm", "<a href=\"#app:EXIT@\">"}}, {ECategory::Request, "unknown-command", "l2.htm", 1}},
        {{{"l2.htm", "<script>\nlocation.href = \"#app:link@gone.exe\";</script>"}},
         {ECategory::Request, "missing-document", "l2.htm", 2}},
        {{{"l2.htm", "<a href=\"#app:link@../../../../../etc\">"}}, {ECategory::Request, "outside-book", "l2.htm", 1}},
        {{{"l2.htm", "<img src=\"img/none.gif\">"}}, {ECategory::File, "missing-file", "l2.htm", 1}},
        {{{"js/menu.js", "function guide() {\n  location.href = \"#app:link@docs/none.pdf\";\n}\n"}},
         {ECategory::Request, "missing-document", "js/menu.js", 2}},
        {{{"l2.htm", "<img src=\"../../../etc/passwd\">"}}, {ECategory::File, "outside-book", "l2.htm", 1}},
        {{{"style.css", "\np { background: url(img/gone.png) }"}}, {ECategory::File, "missing-file", "style.css", 2}},
        {{{"movies/m.swf", MovieNaming("#app:link@docs/guide.pdf", "img/absent.jpg")}},
         {ECategory::File, "missing-file", "movies/m.swf", 0}},
        {{{"movies/m.swf", MovieNaming("#app:link@docs/absent.pdf", "img/logo.gif")}},
         {ECategory::Request, "missing-document", "movies/m.swf", 0}},
        {{{"movies/m.swf", "FWS\x06garbage"}}, {ECategory::Movie, "unreadable-movie", "movies/m.swf", 0}},
        {{{"sound/a.wav", "unplayable"}}, {ECategory::Media, "unplayable", "intro.htm", 5}},
        // The first line of a VBScript block that the layer cannot run.
        {{{"l2.htm", "<p>\n<script language=\"vbscript\">MsgBox 1\nClass Quiz\nEnd Class</script>"}},
         {ECategory::Idiom, "vbscript", "l2.htm", 3}},
        {{{"l2.htm", "<p>\n<script language=\"vbscript\">\nSet s = CreateObject(\"WScript.Shell\")</script>"}},
         {ECategory::Idiom, "activex", "l2.htm", 3}},
    };
    // Some rows mark fine limits. "link@docs" is accepted in the sound book, yet "link@docs/" is a
    // missing document; EXIT in capitals is an unknown command; and a path that climbs above the
    // book is reported as outside it, not as missing.
    for (const auto& c : cases) {
        // Check deletes nothing, so without this the l2.htm of one row would add its finding to
        // the next row that does not replace it.
        for (const auto& entry : std::filesystem::directory_iterator(m_book.Path().utf8_string()))
            std::filesystem::remove_all(entry.path());
        const CCheckReport report = Check(c.changes);
        std::vector<const CCheckReport::CFinding*> breaking;
        for (const CCheckReport::CFinding& finding : report.m_findings) {
            // Notices are left out, so a row may cause some without failing. The pointers lead
            // into report.m_findings and are valid while report lives, to the end of this pass.
            if (finding.m_eSeverity == ESeverity::Breaks)
                breaking.push_back(&finding);
        }
        EXPECT_TRUE(report.Breaks()) << c.expected.kind;
        // Exactly one, so a planted fault must not be reported twice or bring further faults with
        // it.
        ASSERT_EQ(breaking.size(), 1u) << c.expected.kind << Describe(report);
        EXPECT_EQ(breaking[0]->m_eCategory, c.expected.category) << c.expected.kind;
        EXPECT_EQ(breaking[0]->m_strKind, c.expected.kind);
        EXPECT_EQ(breaking[0]->m_strPage, c.expected.page) << c.expected.kind;
        EXPECT_EQ(breaking[0]->m_nLine, c.expected.line) << c.expected.kind;
    }
}

TEST_F(BookCheckTest, NotesWhatWorksButDeservesAWord)
{
    const struct {
        std::map<std::string, std::string> changes;
        std::string kind;
        std::string subject;
    } cases[] = {
        {{{"img/LOGO.gif", "GIF89a"}}, "case-twins", "img/LOGO.gif, img/logo.gif"},
        // "자료.htm" on disk in CP949, named in a UTF-8 page.
        {{{"\xC0\xDA\xB7\xE1.htm", "<p>"}, {"l3.htm", "<a href=\"\xEC\x9E\x90\xEB\xA3\x8C.htm\">"}},
         "legacy-name",
         "\xEC\x9E\x90\xEB\xA3\x8C.htm"},
        {{{"l3.htm", "<a href=\"#app:link@\xEB\xAC\xB8\xEC\xA0\x9C\xEC\x9D\x80\xED\x96\x89/start\">"}},
         "question-bank",
         "#app:link@\xEB\xAC\xB8\xEC\xA0\x9C\xEC\x9D\x80\xED\x96\x89/start"},
    };
    // The legacy-name row depends on the CP949 that Check passes to Run: read in that encoding,
    // the bytes of the name on disk match the name in the UTF-8 page. The link therefore works and
    // earns only a notice.
    for (const auto& c : cases) {
        // Otherwise img/LOGO.gif from the first row would bring its notice into the later rows,
        // and the count of one would fail.
        for (const auto& entry : std::filesystem::directory_iterator(m_book.Path().utf8_string()))
            std::filesystem::remove_all(entry.path());
        const CCheckReport report = Check(c.changes);
        EXPECT_FALSE(report.Breaks()) << Describe(report);
        // Counts all findings, not just the breaking ones, so the notice must be the only entry.
        ASSERT_EQ(report.m_findings.size(), 1u) << Describe(report);
        EXPECT_EQ(report.m_findings[0].m_strKind, c.kind);
        EXPECT_EQ(report.m_findings[0].m_strSubject, c.subject);
        EXPECT_EQ(report.m_findings[0].m_eSeverity, ESeverity::Notice);
    }
}

TEST_F(BookCheckTest, AFolderThatIsNoBookIsRefused)
{
    CBookCheck check(nullptr, nullptr);
    CCheckReport report;
    std::string error;
    // The refusal comes back as a false result with a text in error. Only part of the text is
    // matched, so the words around it may change.
    EXPECT_FALSE(check.Run(m_book.Path("no such folder"), wxString(), report, error));
    EXPECT_NE(error.find("not a book"), std::string::npos) << error;
}

TEST_F(BookCheckTest, StaysInTheBookAndBounded)
{
    // A link back to the book's root, a linked folder outside it, a folder
    // deeper than the walk goes.
    m_book.MakeFile("intro.htm", "<p>");
    // A walk that followed this link would meet intro.htm again at every round. The second link
    // would bring in files from /usr, so the page count below covers both.
    std::filesystem::create_directory_symlink(m_book.Path().utf8_string(), m_book.Path("loop").utf8_string());
    std::filesystem::create_directory_symlink("/usr", m_book.Path("outside").utf8_string());
    std::string deep;
    // Puts the page three levels past the limit: with a MAX_DEPTH of 8 it would lie 11 folders
    // down.
    for (int i = 0; i < CBookIndex::MAX_DEPTH + 3; ++i)
        deep += "d/";
    // The missing picture is a tell-tale: if the page were read after all, the report would hold a
    // breaking finding.
    m_book.MakeFile(deep + "p.htm", "<img src=\"missing.gif\">");
    CBookCheck check(nullptr, nullptr);
    CCheckReport report;
    std::string error;
    ASSERT_TRUE(check.Run(m_book.Path(), wxS("CP949"), report, error)) << error;
    // The part that was not walked must show in the report, or a clean result would seem to cover
    // the whole book.
    EXPECT_TRUE(report.m_book.m_bTruncated);
    EXPECT_EQ(report.m_book.m_nPages, 1u) << "only the start page: the deep one is past the walk";
    EXPECT_FALSE(report.Breaks()) << Describe(report);
}

} // namespace
