/*
 * Follows a link's text through `CRequestParser` to the command chosen for it. `Parse` has to come
 * first; `SelectCommand` then gives only the kind, using the page folder it is handed, while
 * `CreateCommand` works with the host's page folder and also builds the command object. Nothing
 * acts until `Execute` runs, and then it acts through the host, which is a fake here. The fixture
 * builds a small book on disk, since the choice depends on which folders exist.
 */
#include "commands/CExitCommand.h"
#include "commands/COpenFolderCommand.h"
#include "commands/CPopupCommand.h"
#include "commands/CShellExcuteCommand.h"
#include "commands/CUpdateCommand.h"
#include "commands/IQRCommand.h"
#include "request/CRequest.h"
#include "request/CRequestParser.h"
#include "support/FakeViewerHost.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Quire::Viewer;

namespace {

template <typename Command>
bool IsA(const IQRCommand* command)
{
    // A null command gives a null cast, so it simply counts as not being of the class.
    return dynamic_cast<const Command*>(command) != nullptr;
}

// A book whose page folder holds a folder "docs", a folder in another letter
// case and a few files.
class CommandSelectionTest : public testing::Test {
protected:
    CommandSelectionTest()
    {
        m_book.MakeFolder("pages/docs");
        // The capital letter matters: the row with "media" can match on a case-sensitive file
        // system only if the lookup ignores case.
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

    wxString PageFolder() const { return m_book.Path("pages"); }
    // The folder's path begins with "/", so the address gets three slashes and thus an empty host.
    wxString PageUrl(const wxString& rest) const { return wxS("file://") + PageFolder() + wxS("/") + rest; }
    // `text` with "{book}" standing for the book's folder.
    wxString InBook(const char* text) const
    {
        wxString path = wxString::FromUTF8(text);
        path.Replace(wxS("{book}"), m_book.Path());
        return path;
    }

    TempFolder m_book;
};

TEST_F(CommandSelectionTest, SelectsByFolderThenNameThenShellFile)
{
    // In "p1.htm#app:exit@docs" the command is "exit" and its text "docs"; since pages/docs
    // exists, the folder wins over the name. "do*" opens it as well because wildcards are matched,
    // while "x*" matches nothing and falls back to the command "link". An empty text, as in
    // "app:exit@", must not count as the page folder itself. For an unlisted name such as "foo",
    // only the shell-file test is left.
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
    const struct {
        const char* text;
        ECommandKind kind;
    } cases[] = {
        {"", ECommandKind::None},
        {"about:blank", ECommandKind::None},
        {"http://www.example.com/index.html", ECommandKind::None},
        // An address whose last "." starts a host ending, not a page or movie.
        {"http://www.example.com", ECommandKind::ShellExecute},
        {"https://example.org/files/report.pdf", ECommandKind::ShellExecute},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Select(wxString::FromUTF8(c.text)), c.kind) << c.text;
}

TEST_F(CommandSelectionTest, RefusesRequestLinksFromPagesThatMayNotAsk)
{
    // The part before "#app:" decides: a `file` address with no host or with "localhost" may ask,
    // in any letter case. "localhost.example.com" shows that the whole host has to match and not
    // just its beginning, and "fil" that a shortened scheme is not enough. The row with
    // "link@docs" names an existing folder and is still refused, so the refusal comes before the
    // folder test.
    const struct {
        const char* text;
        ECommandKind kind;
    } cases[] = {
        {"http://example.com/p.htm#app:exit@", ECommandKind::Refused},
        {"https://example.com/#app:link@docs", ECommandKind::Refused},
        {"about:blank#app:exit@", ECommandKind::Refused},
        {"file://server/share/p.htm#app:exit@", ECommandKind::Refused},
        {"FILE:///book/p.htm#app:exit@", ECommandKind::Exit},
        {"file://localhost/book/p.htm#app:exit@", ECommandKind::Exit},
        {"File://LocalHost/book/p.htm#app:exit@", ECommandKind::Exit},
        {"file:/book/p.htm#app:exit@", ECommandKind::Exit},
        {"file://localhost.example.com/p.htm#app:exit@", ECommandKind::Refused},
        {"fil#app:exit@", ECommandKind::Refused},
        // Only ASCII letters match without case: U+0130 is no "I" of a scheme.
        {"f\xC4\xB0le:///book/p.htm#app:exit@", ECommandKind::Refused},
        // Plain links stay open to every page.
        {"http://example.com/report.pdf", ECommandKind::ShellExecute},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Select(wxString::FromUTF8(c.text)), c.kind) << c.text;
}

TEST_F(CommandSelectionTest, ShellFileLooksAtFourCharactersAfterTheLastDot)
{
    // The last dot of the whole text counts, not that of the file name: "b.d/readme" passes
    // because of the dot in its folder, while "readme" without a dot does not. ".htmx" is treated
    // like ".htm".
    const struct {
        const char* text;
        bool shellFile;
    } cases[] = {
        {"file:///b/manual.PDF", true},    {"file:///b/p.html", false},
        {"file:///b/p.HTM#anchor", false}, {"file:///b/p.htmx", false},
        {"file:///b/movie.SWF", false},    {"file:///b/a.swf.zip", true},
        {"file:///b/readme", false},       {"file:///b.d/readme", true},
        {"file:///b/doc.pdf?x=1", false},  {"", false},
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
    const struct {
        const char* path;
        bool folder;
    } cases[] = {
        {"{book}/pages/docs", true},    {"{book}/PAGES/Docs", true},
        {"{book}/pages/*", true},       {"{book}/pages//docs", true},
        {"{book}/pages/docs/", false},  {"{book}/pages/manual.pdf", false},
        {"{book}/pages/*.pdf", false},  {"{book}/pages/missing", false},
        {"{book}/missing/docs", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CRequestParser::IsDirectory(InBook(c.path)), c.folder) << c.path;
}

TEST_F(CommandSelectionTest, ExitClosesTheMainWindowThroughTheHost)
{
    FakeViewerHost host;
    // Has to be set before `CreateCommand`, which gets no page folder as an argument and reads it
    // from the host.
    host.m_pageFolder = PageFolder();
    CRequest request;
    CRequestParser parser;
    parser.Parse(PageUrl(wxS("p1.htm#app:exit@")), &request);

    ECommandKind selected = ECommandKind::None;
    auto command = parser.CreateCommand(host, selected);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(selected, ECommandKind::Exit);
    // Creating the command must not yet close anything; only `Execute` may.
    EXPECT_EQ(host.m_closeCount, 0);
    command->Execute(&request);
    EXPECT_EQ(host.m_closeCount, 1);
}

TEST_F(CommandSelectionTest, CreatesNoCommandWhenNoneIsSelected)
{
    FakeViewerHost host;
    host.m_pageFolder = PageFolder();
    for (const wxString& text :
         {PageUrl(wxS("p1.htm#app:exit")), wxString(wxS("http://x.org/p.htm#app:exit@")), wxString()}) {
        CRequest request;
        CRequestParser parser;
        parser.Parse(text, &request);
        // Starts with a kind that none of the texts may give, so a call that leaves `selected`
        // unwritten is noticed. The second text is a refused one; the other two select nothing.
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
    const struct {
        const char* rest;
        // A plain function pointer lets each row name the expected class through an instance of
        // `IsA`.
        bool (*isExpectedClass)(const IQRCommand*);
    } cases[] = {
        {"p1.htm#app:exit@docs", IsA<COpenFolderCommand>}, {"p1.htm#app:link@manual.pdf", IsA<CShellExcuteCommand>},
        {"manual.pdf", IsA<CShellExcuteCommand>},          {"p1.htm#app:ext_flash@", IsA<CPopupCommand>},
        {"p1.htm#app:update@", IsA<CUpdateCommand>},       {"p1.htm#app:exit@", IsA<CExitCommand>},
    };
    for (const auto& c : cases) {
        CRequest request;
        CRequestParser parser;
        parser.Parse(PageUrl(c.rest), &request);
        ECommandKind selected = ECommandKind::None;
        // The commands are created but not executed, so "ext_flash@" can go without its arguments
        // here.
        const auto command = parser.CreateCommand(host, selected);
        EXPECT_TRUE(c.isExpectedClass(command.get())) << c.rest << " gave " << CommandKindName(selected);
    }
}

} // namespace
