/*
 * Runs the command that opens what a link names, and checks what reaches the desktop and what the
 * user is told. Link text goes through CRequestParser, then the command acts on a FakeViewerHost,
 * whose records of opened targets and messages are compared with a table. The documents lie in
 * temporary folders, because the command must find them on disk and report their real letter case.
 * A case has to set the host's registry and open result before Run, since Run executes the command
 * at once. IsWebLink is checked apart and needs no host.
 */
#include "commands/CShellExcuteCommand.h"
#include "request/CRequest.h"
#include "request/CRequestParser.h"
#include "support/FakeViewerHost.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Quire::Viewer;

namespace {

// The test appends a subject to these texts. NO_PROGRAM and NOT_FOUND end in a line break and an
// arrow, which the path or link text follows; the request to install stands alone and takes an
// empty subject.
const wxString INSTALL_QUESTION_BANK = wxString::FromUTF8("문제은행 CD를 설치 해 주세요.");
const wxString NO_PROGRAM = wxString::FromUTF8("이 파일을 열 수 있는 프로그램이 없습니다.\r\n->");
const wxString NOT_FOUND = wxS("file not found.\r\n->");

// Cases start from parsed text, not from a request filled by hand, so a change in the parser can
// make them fail as well.
CRequest Parse(const wxString& text)
{
    CRequest request;
    CRequestParser().Parse(text, &request);
    return request;
}

// What the command sends to the desktop.
struct Sent {
    const char* target;
    EOpenKind kind;
};

// The message the command shows: a fixed text, then what it is about.
struct Shown {
    // Points at one of the constants above and must not be null, as the test dereferences it
    // whenever a message is expected.
    const wxString* text;
    const char* subject;
};

// In texts, "{book}" stands for the book's folder and "{registry}" for a
// folder beside it that holds a question bank.
struct ExecuteCase {
    const char* name;
    const char* text;
    // This and the message may both be set: an attempt to open is recorded even when it fails, and
    // the failure can then bring a message.
    std::optional<Sent> opened;
    std::optional<Shown> message;
    const char* runPath = nullptr; // the question bank's registered folder; none: no registry value
    // Comes last, so a row that sets it must also spell out runPath, with nullptr for no registry
    // value.
    bool desktopOpens = true;
};

// A book with pages, documents and a folder named like a file; a registry of
// its own (empty until a case registers a question bank folder), and beside it
// a question bank program in other letter case.
class ShellExcuteCommandTest : public testing::TestWithParam<ExecuteCase> {
protected:
    // GoogleTest makes a new fixture for each case, so a case cannot see the registry values or
    // recorded calls of another.
    ShellExcuteCommandTest()
    {
        m_book.MakeFile("pages/p1.htm");
        m_book.MakeFile("pages/docs/guide one.pdf");
        // The capitals matter: links to "manual.pdf" and "MANUAL.pdf" must both open this file
        // under the name it has on disk.
        m_book.MakeFile("pages/Manual.PDF");
        m_book.MakeFile("pages/notes.txt");
        // The dot makes it look like a file name, so a link to it shows that the name alone is not
        // enough to be opened.
        m_book.MakeFolder("pages/v1.0");
        m_book.MakeFile("data/x.pdf");
        m_book.MakeFile(u8"pages/문제은행/quiz.htm");
        // The case that uses it registers "{registry}/quiz" and expects this path back, so both
        // the folder and the program have to be found without regard to letter case.
        m_registry.MakeFile("Quiz/QUIZMO.EXE");
        // For the parameter "/x.pdf" the expected path is "{book}/pages//x.pdf": one slash from
        // the join and one from the parameter.
        m_host.m_pageFolder = m_book.Path("pages");
    }

    void Run(const wxString& text)
    {
        CRequest request = Parse(text);
        CShellExcuteCommand(m_host).Execute(&request);
    }

    // Used on the link text, the run path and the expected values alike, so that they agree on
    // folder paths known only at run time. Text without a placeholder comes back unchanged.
    wxString Expand(const char* text) const
    {
        wxString expanded = wxString::FromUTF8(text);
        expanded.Replace(wxS("{book}"), m_book.Path());
        expanded.Replace(wxS("{registry}"), m_registry.Path());
        return expanded;
    }

    // Without this call the fake registry lacks the value, and the command is expected to show the
    // request to install.
    void WriteRunPath(const wxString& folder)
    {
        m_host.m_registry[wxS("SOFTWARE\\Marovant\\Lectorium\\Praxa\\Run Path")] = folder;
    }

    TempFolder m_book;
    TempFolder m_registry;
    FakeViewerHost m_host;
};

TEST(ShellExcuteCommandWebLinkTest, AWebLinkHasAHostOrBeginsWithWww)
{
    const struct {
        const char* text;
        bool web;
    } cases[] = {
        {"#app:link@http://www.example.com/a b", true},
        {"#app:link@HTTPS://example.org/x?y=1", true},
        {"#app:link@ftp://user:pw@host.example:21/file", true},
        {"#app:link@www.example.com", true},
        {"#app:link@WwW-guide.pdf", true},
        {"#app:link@www", true},
        {"#app:link@ww.example.com", false},
        {"#app:link@docs/guide.pdf", false},
        {"#app:link@../data/x.pdf", false},
        {"#app:link@guide.pdf", false},
        {"#app:link@/x", false},
        {"#app:link@//host/x.pdf", false},
        {"#app:link@file:///book/x.pdf", false},
        {"#app:link@file://host/x.pdf", false},
        {"#app:link@mailto:a@example.com", false},
        {"#app:link@http:/x", false},
        {"#app:link@http://", false},
        {"#app:link@docs/a.pdf#http://www.example.com", false},
        {"#app:link@", false},
        {"http://www.example.com/file.zip", false},
    };
    for (const auto& c : cases) {
        const CRequest request = Parse(wxString::FromUTF8(c.text));
        EXPECT_EQ(CShellExcuteCommand::IsWebLink(&request), c.web) << c.text;
    }
}

// In DocumentWithEscapesAndLaterParameters, "#2" is left out, "%20" becomes a blank and the rest
// is joined to the page folder, which gives "{book}/pages/docs/guide one.pdf". Paths are compared
// as text, so a doubled separator as in "{book}//data/x.pdf" is part of the expectation. Where
// several rules fit, a web link goes before the question bank, and the question bank before a
// document that exists.
const ExecuteCase EXECUTE_CASES[] = {
    // A web link opens its first parameter unchanged in the browser.
    {"WebLinkWithSpacesAndQuery",
     "file://{book}/pages/p1.htm#app:link@http://www.example.com/a b?c=1#2",
     Sent{"http://www.example.com/a b?c=1", EOpenKind::WebAddress},
     {}},
    {"WebLinkBeginningWithWww",
     "file://{book}/pages/p1.htm#app:link@WWW.Example.com",
     Sent{"WWW.Example.com", EOpenKind::WebAddress},
     {}},
    {"WebLinkWinsOverTheQuestionBank",
     u8"file://{book}/pages/문제은행/quiz.htm#app:link@http://example.com/",
     Sent{"http://example.com/", EOpenKind::WebAddress},
     {}},
    // A document is opened under its real name.
    {"DocumentWithEscapesAndLaterParameters",
     "file://{book}/pages/p1.htm#app:link@docs/guide%20one.pdf#2",
     Sent{"{book}/pages/docs/guide one.pdf", EOpenKind::BookFile},
     {}},
    {"DocumentWithBackslash",
     "file://{book}/pages/p1.htm#app:link@docs\\guide one.pdf",
     Sent{"{book}/pages/docs/guide one.pdf", EOpenKind::BookFile},
     {}},
    {"DocumentInTheParentFolder",
     "file://{book}/pages/p1.htm#app:link@../data/x.pdf",
     Sent{"{book}//data/x.pdf", EOpenKind::BookFile},
     {}},
    {"DocumentBesideThePage",
     "file://{book}/pages/p1.htm#app:link@notes.txt",
     Sent{"{book}/pages/notes.txt", EOpenKind::BookFile},
     {}},
    {"DocumentInOtherLetterCase",
     "file://{book}/pages/p1.htm#app:link@manual.pdf",
     Sent{"{book}/pages/Manual.PDF", EOpenKind::BookFile},
     {}},
    {"DocumentAndFolderInOtherLetterCase",
     "file://{book}/pages/p1.htm#app:link@DOCS/Guide One.PDF",
     Sent{"{book}/pages/docs/guide one.pdf", EOpenKind::BookFile},
     {}},
    // A missing document is named in the message.
    {"MissingDocument",
     "file://{book}/pages/p1.htm#app:link@docs/missing.pdf",
     {},
     Shown{&NOT_FOUND, "{book}/pages/docs/missing.pdf"}},
    {"MissingDocumentWithLeadingSeparator",
     "file://{book}/pages/p1.htm#app:link@/x.pdf",
     {},
     Shown{&NOT_FOUND, "{book}/pages//x.pdf"}},
    {"MissingDocumentInTheParentFolder",
     "file://{book}/pages/p1.htm#app:link@../missing.pdf",
     {},
     Shown{&NOT_FOUND, "{book}//missing.pdf"}},
    // Folders are not opened: the page folder of an empty parameter, or a folder named with a separator.
    {"EmptyParameterNamesThePageFolder",
     "file://{book}/pages/p1.htm#app:link@",
     {},
     Shown{&NOT_FOUND, "{book}/pages/"}},
    {"EmptyFirstParameterNamesThePageFolder",
     "file://{book}/pages/p1.htm#app:link@#docs/guide one.pdf",
     {},
     Shown{&NOT_FOUND, "{book}/pages/"}},
    {"FolderWithSeparatorIsNotOpened",
     "file://{book}/pages/p1.htm#app:link@docs/",
     {},
     Shown{&NOT_FOUND, "{book}/pages/docs/"}},
    {"DocumentThatNoProgramOpens", "file://{book}/pages/p1.htm#app:link@MANUAL.pdf",
     Sent{"{book}/pages/Manual.PDF", EOpenKind::BookFile}, Shown{&NO_PROGRAM, "{book}/pages/Manual.PDF"}, nullptr,
     false},
    // The question bank starts from the registered folder.
    {"QuestionBankFromTheRunPath",
     u8"file://{book}/pages/문제은행/quiz.htm#app:link@notes.txt",
     Sent{"/opt/quiz/Quizmo.exe", EOpenKind::QuestionBank},
     {},
     "/opt/quiz"},
    {"QuestionBankFromARunPathWithSeparator",
     u8"file://{book}/pages/문제은행/quiz.htm#app:link@notes.txt",
     Sent{"/opt/quiz//Quizmo.exe", EOpenKind::QuestionBank},
     {},
     "/opt/quiz/"},
    {"QuestionBankFromAKoreanRunPath",
     u8"file://{book}/pages/문제은행/quiz.htm#app:link@notes.txt",
     Sent{u8"/opt/문제 은행/Quizmo.exe", EOpenKind::QuestionBank},
     {},
     u8"/opt/문제 은행"},
    // The question bank marker counts anywhere in the text.
    {"MarkerInTheParameter",
     u8"file://{book}/pages/p1.htm#app:link@문제은행.exe",
     Sent{"/opt/quiz/Quizmo.exe", EOpenKind::QuestionBank},
     {},
     "/opt/quiz"},
    {"MarkerInALaterParameter",
     u8"file://{book}/pages/p1.htm#app:link@docs/guide one.pdf#문제은행",
     Sent{"/opt/quiz/Quizmo.exe", EOpenKind::QuestionBank},
     {},
     "/opt/quiz"},
    {"MarkerInThePageFolder",
     u8"file://{book}/pages/문제은행/quiz.htm#app:link@../docs/guide one.pdf",
     Sent{"/opt/quiz/Quizmo.exe", EOpenKind::QuestionBank},
     {},
     "/opt/quiz"},
    {"MarkerInAPlainLink",
     u8"file://{book}/pages/문제은행/guide.pdf",
     Sent{"/opt/quiz/Quizmo.exe", EOpenKind::QuestionBank},
     {},
     "/opt/quiz"},
    {"QuestionBankProgramInOtherLetterCase",
     u8"file://{book}/pages/문제은행/quiz.htm#app:link@x",
     Sent{"{registry}/Quiz/QUIZMO.EXE", EOpenKind::QuestionBank},
     {},
     "{registry}/quiz"},
    {"QuestionBankThatCannotOpenGivesNoMessage",
     u8"file://{book}/pages/문제은행/quiz.htm#app:link@x",
     Sent{"/opt/quiz/Quizmo.exe", EOpenKind::QuestionBank},
     {},
     "/opt/quiz",
     false},
    // A missing run path asks to install the question bank.
    {"NoRegistryValueAsksToInstallTheQuestionBank",
     u8"file://{book}/pages/문제은행/quiz.htm#app:link@x",
     {},
     Shown{&INSTALL_QUESTION_BANK, ""}},
    // A plain navigation to a local file opens it.
    {"PlainLinkWithEscapes",
     "file://{book}/pages/docs/guide%20one.pdf",
     Sent{"{book}/pages/docs/guide one.pdf", EOpenKind::BookFile},
     {}},
    {"PlainLinkWithFragment",
     "file://{book}/pages/docs/guide one.pdf#page=2",
     Sent{"{book}/pages/docs/guide one.pdf", EOpenKind::BookFile},
     {}},
    {"PlainLinkWithHostAndOtherLetterCase",
     "FILE://localhost{book}/pages/manual.pdf",
     Sent{"{book}/pages/Manual.PDF", EOpenKind::BookFile},
     {}},
    {"PlainLinkOutsideThePageFolder", "file://{book}/data/x.pdf", Sent{"{book}/data/x.pdf", EOpenKind::BookFile}, {}},
    // A plain navigation to a missing file names the text.
    {"PlainLinkToAMissingFile",
     "file://{book}/pages/missing.pdf",
     {},
     Shown{&NOT_FOUND, "file://{book}/pages/missing.pdf"}},
    {"PlainLinkToAFolder", "file://{book}/pages/v1.0", {}, Shown{&NOT_FOUND, "file://{book}/pages/v1.0"}},
    {"PlainLinkToAnotherMachine", "file://server/share/x.pdf", {}, Shown{&NOT_FOUND, "file://server/share/x.pdf"}},
    {"PlainLinkWithAnEscapedSeparator",
     "file://{book}/pages/a%2Fb.pdf",
     {},
     Shown{&NOT_FOUND, "file://{book}/pages/a%2Fb.pdf"}},
    // A plain navigation to an address goes to the browser.
    {"PlainLinkToAWebAddress",
     "http://www.example.com/files/setup.zip",
     Sent{"http://www.example.com/files/setup.zip", EOpenKind::WebAddress},
     {}},
    {"PlainLinkToAMailAddress",
     "mailto:someone@example.com",
     Sent{"mailto:someone@example.com", EOpenKind::WebAddress},
     {}},
    {"PlainLinkThatNoProgramOpens", "file://{book}/pages/notes.txt",
     Sent{"{book}/pages/notes.txt", EOpenKind::BookFile}, Shown{&NO_PROGRAM, "{book}/pages/notes.txt"}, nullptr, false},
};

TEST_P(ShellExcuteCommandTest, OpensWhatTheLinkNamesOrTellsWhyNot)
{
    const ExecuteCase& c = GetParam();
    // A null runPath leaves the registry without the value, rather than with an empty one.
    if (c.runPath)
        WriteRunPath(Expand(c.runPath));
    // With false the desktop refuses. The attempt must still be in m_opened; a document then
    // brings the NO_PROGRAM message, the question bank none.
    m_host.m_openSucceeds = c.desktopOpens;
    Run(Expand(c.text));

    if (c.opened) {
        // ASSERT ends the test on a wrong count, because the next lines index element 0. It also
        // catches a target that is opened twice.
        ASSERT_EQ(m_host.m_opened.size(), 1u);
        EXPECT_EQ(m_host.m_opened[0].target, Expand(c.opened->target));
        EXPECT_EQ(m_host.m_opened[0].kind, c.opened->kind);
    } else {
        // A missing file or a folder must not reach the desktop even as a failed attempt.
        EXPECT_TRUE(m_host.m_opened.empty());
    }
    if (c.message) {
        ASSERT_EQ(m_host.m_messages.size(), 1u);
        EXPECT_EQ(m_host.m_messages[0].text, *c.message->text + Expand(c.message->subject));
        EXPECT_EQ(m_host.m_messages[0].buttons, EMessageButtons::Ok);
    } else {
        EXPECT_TRUE(m_host.m_messages.empty());
    }
}

// The names become part of the GoogleTest test names, so they must be unique and free of blanks
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ShellExcuteCommandTest, testing::ValuesIn(EXECUTE_CASES),
                         [](const testing::TestParamInfo<ExecuteCase>& info) { return info.param.name; });

} // namespace
