#include "commands/CExitCommand.h"
#include "commands/COpenFolderCommand.h"
#include "commands/CPopupCommand.h"
#include "commands/CShellExcuteCommand.h"
#include "commands/CUpdateCommand.h"
#include "request/CRequest.h"
#include "request/CRequestParser.h"
#include "request/RequestOrigin.h"
#include "support/FakeViewerHost.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Quire::Viewer;

namespace {

// A book whose page folder holds a folder "docs", a folder in another letter
// case and a few files.
class CommandSelectionTest : public testing::Test {
protected:
    CommandSelectionTest()
    {
        m_book.MakeFolder("pages/docs");
        m_book.MakeFolder("pages/Media");
        m_book.MakeFolder("data");
        m_book.MakeFile("pages/p1.htm");
        m_book.MakeFile("pages/manual.pdf");
        m_book.MakeFile("pages/notes.txt");
    }

    ECommandKind Select(const wxString& text) const
    {
        CRequest request;
        CRequestParser parser;
        parser.Parse(text, &request);
        return parser.SelectCommand(PageFolder());
    }

    template <typename Command>
    void ExpectCommand(FakeViewerHost& host, const char* rest) const
    {
        CRequest request;
        CRequestParser parser;
        parser.Parse(PageUrl(rest), &request);
        ECommandKind selected = ECommandKind::None;
        const auto command = parser.CreateCommand(host, selected);
        EXPECT_NE(dynamic_cast<Command*>(command.get()), nullptr) << rest << " gave " << CommandKindName(selected);
    }

    wxString PageFolder() const { return m_book.Path("pages"); }
    wxString PageUrl(const wxString& rest) const { return wxS("file://") + PageFolder() + wxS("/") + rest; }

    TempFolder m_book;
};

TEST_F(CommandSelectionTest, SelectsByFolderThenNameThenShellFile)
{
    const struct {
        const char* rest;
        ECommandKind kind;
    } cases[] = {
        {"p1.htm#app:exit@", ECommandKind::Exit},
        {"p1.htm#app:link@manual.pdf", ECommandKind::ShellExecute},
        {"p1.htm#app:ext_flash@0#0#10#10#c#m.swf#false#false", ECommandKind::Popup},
        {"p1.htm#app:update@", ECommandKind::Update},
        // A folder wins over every command name, in any letter case.
        {"p1.htm#app:exit@docs", ECommandKind::OpenFolder},
        {"p1.htm#app:link@docs", ECommandKind::OpenFolder},
        {"p1.htm#app:link@DOCS", ECommandKind::OpenFolder},
        {"p1.htm#app:foo@media", ECommandKind::OpenFolder},
        {"p1.htm#app:link@../data", ECommandKind::OpenFolder},
        {"p1.htm#app:link@do*", ECommandKind::OpenFolder},
        {"p1.htm#app:link@d?cs", ECommandKind::OpenFolder},
        {"p1.htm#app:link@x*", ECommandKind::ShellExecute},
        // A trailing separator makes the folder test fail.
        {"p1.htm#app:link@docs/", ECommandKind::ShellExecute},
        // A file is no folder.
        {"p1.htm#app:exit@manual.pdf", ECommandKind::Exit},
        // No "@": the command is empty and the text ends in ".htm".
        {"p1.htm#app:exit", ECommandKind::None},
        // Names are compared exactly.
        {"p1.htm#app:EXIT@", ECommandKind::None},
        {"p1.htm#app:exit @", ECommandKind::None},
        // Outside the list, the shell-file test decides.
        {"p1.htm#app:user@example.com", ECommandKind::ShellExecute},
        {"p1.htm#app:foo@x", ECommandKind::None},
        {"p1.htm#app:foo@x.swf", ECommandKind::None},
        // Plain links.
        {"manual.pdf", ECommandKind::ShellExecute},
        {"manual.pdf?page=2", ECommandKind::None},
        {"P2.HTML", ECommandKind::None},
        {"intro.swf", ECommandKind::None},
        {"p1.htm#top", ECommandKind::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Select(PageUrl(c.rest)), c.kind) << c.rest;
}

TEST_F(CommandSelectionTest, OtherTextsWithoutMarker)
{
    EXPECT_EQ(Select(wxS("")), ECommandKind::None);
    EXPECT_EQ(Select(wxS("about:blank")), ECommandKind::None);
    EXPECT_EQ(Select(wxS("http://www.example.com/index.html")), ECommandKind::None);
    // An address whose last "." starts a host ending, not a page or movie.
    EXPECT_EQ(Select(wxS("http://www.example.com")), ECommandKind::ShellExecute);
    EXPECT_EQ(Select(wxS("https://example.org/files/report.pdf")), ECommandKind::ShellExecute);
}

TEST_F(CommandSelectionTest, RefusesRequestLinksFromPagesThatMayNotAsk)
{
    EXPECT_EQ(Select(wxS("http://example.com/p.htm#app:exit@")), ECommandKind::Refused);
    EXPECT_EQ(Select(wxS("https://example.com/#app:link@docs")), ECommandKind::Refused);
    EXPECT_EQ(Select(wxS("about:blank#app:exit@")), ECommandKind::Refused);
    EXPECT_EQ(Select(wxS("file://server/share/p.htm#app:exit@")), ECommandKind::Refused);
    EXPECT_EQ(Select(wxS("FILE:///book/p.htm#app:exit@")), ECommandKind::Exit);
    EXPECT_EQ(Select(wxS("file://localhost/book/p.htm#app:exit@")), ECommandKind::Exit);
    EXPECT_EQ(Select(wxS("File://LocalHost/book/p.htm#app:exit@")), ECommandKind::Exit);
    EXPECT_EQ(Select(wxS("file:/book/p.htm#app:exit@")), ECommandKind::Exit);
    EXPECT_EQ(Select(wxS("file://localhost.example.com/p.htm#app:exit@")), ECommandKind::Refused);
    EXPECT_EQ(Select(wxS("fil#app:exit@")), ECommandKind::Refused);
    // Only ASCII letters match without case: U+0130 is no "I" of a scheme.
    EXPECT_EQ(Select(wxString::FromUTF8("f\xC4\xB0le:///book/p.htm#app:exit@")), ECommandKind::Refused);
    // Plain links stay open to every page.
    EXPECT_EQ(Select(wxS("http://example.com/report.pdf")), ECommandKind::ShellExecute);
    EXPECT_FALSE(IsForeignRequest(wxS("")));
}

TEST_F(CommandSelectionTest, ShellFileLooksAtFourCharactersAfterTheLastDot)
{
    const struct {
        const char* text;
        bool shellFile;
    } cases[] = {
        {"file:///b/manual.PDF", true},
        {"file:///b/p.html", false},
        {"file:///b/p.HTM#anchor", false},
        {"file:///b/p.htmx", false},
        {"file:///b/movie.SWF", false},
        {"file:///b/a.swf.zip", true},
        {"file:///b/readme", false},
        {"file:///b.d/readme", true},
        {"file:///b/doc.pdf?x=1", false},
        {"", false},
    };
    for (const auto& c : cases) {
        CRequest request;
        CRequestParser parser;
        parser.Parse(c.text, &request);
        EXPECT_EQ(parser.IsShellFile(c.text), c.shellFile) << c.text;
    }
}

TEST_F(CommandSelectionTest, IsDirectoryTestsWhatTheFileSystemHolds)
{
    EXPECT_TRUE(CRequestParser::IsDirectory(m_book.Path("pages/docs")));
    EXPECT_TRUE(CRequestParser::IsDirectory(m_book.Path("PAGES/Docs")));
    EXPECT_TRUE(CRequestParser::IsDirectory(m_book.Path("pages/*")));
    EXPECT_TRUE(CRequestParser::IsDirectory(m_book.Path("pages//docs")));
    EXPECT_FALSE(CRequestParser::IsDirectory(m_book.Path("pages/docs") + wxS("/")));
    EXPECT_FALSE(CRequestParser::IsDirectory(m_book.Path("pages/manual.pdf")));
    EXPECT_FALSE(CRequestParser::IsDirectory(m_book.Path("pages/*.pdf")));
    EXPECT_FALSE(CRequestParser::IsDirectory(m_book.Path("pages/missing")));
    EXPECT_FALSE(CRequestParser::IsDirectory(m_book.Path("missing/docs")));
    EXPECT_FALSE(CRequestParser::IsDirectory(wxS("")));
}

TEST_F(CommandSelectionTest, ExitClosesTheMainWindowThroughTheHost)
{
    FakeViewerHost host;
    host.m_pageFolder = PageFolder();
    CRequest request;
    CRequestParser parser;
    parser.Parse(PageUrl(wxS("p1.htm#app:exit@")), &request);

    ECommandKind selected = ECommandKind::None;
    auto command = parser.CreateCommand(host, selected);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(selected, ECommandKind::Exit);
    EXPECT_EQ(host.m_closeCount, 0);
    command->Execute(&request);
    EXPECT_EQ(host.m_closeCount, 1);
}

TEST_F(CommandSelectionTest, CreatesNoCommandWhenNoneIsSelected)
{
    FakeViewerHost host;
    host.m_pageFolder = PageFolder();
    for (const wxString& text : {PageUrl(wxS("p1.htm#app:exit")), wxString(wxS("http://x.org/p.htm#app:exit@")), wxString()}) {
        CRequest request;
        CRequestParser parser;
        parser.Parse(text, &request);
        ECommandKind selected = ECommandKind::Exit;
        EXPECT_EQ(parser.CreateCommand(host, selected), nullptr) << text;
        EXPECT_NE(selected, ECommandKind::Exit) << text;
    }
    EXPECT_EQ(host.m_closeCount, 0);
}

TEST_F(CommandSelectionTest, CreatesTheSelectedCommandClass)
{
    FakeViewerHost host;
    host.m_pageFolder = PageFolder();
    ExpectCommand<COpenFolderCommand>(host, "p1.htm#app:exit@docs");
    ExpectCommand<CShellExcuteCommand>(host, "p1.htm#app:link@manual.pdf");
    ExpectCommand<CShellExcuteCommand>(host, "manual.pdf");
    ExpectCommand<CPopupCommand>(host, "p1.htm#app:ext_flash@");
    ExpectCommand<CUpdateCommand>(host, "p1.htm#app:update@");
    ExpectCommand<CExitCommand>(host, "p1.htm#app:exit@");
}

} // namespace
