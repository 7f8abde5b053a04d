#include "commands/CShellExcuteCommand.h"
#include "request/CRequest.h"
#include "request/CRequestParser.h"
#include "support/FakeViewerHost.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Quire::Viewer;

namespace {

const wxString INSTALL_QUESTION_BANK = wxString::FromUTF8("문제은행 CD를 설치 해 주세요.");
const wxString NO_PROGRAM = wxString::FromUTF8("이 파일을 열 수 있는 프로그램이 없습니다.\r\n->");
const wxString NOT_FOUND = wxS("file not found.\r\n->");

CRequest Parse(const wxString& text)
{
    CRequest request;
    CRequestParser().Parse(text, &request);
    return request;
}

// A book with pages and documents, and a registry of its own (empty until a
// test writes it), which every run's host reads.
class ShellExcuteCommandTest : public testing::Test {
protected:
    ShellExcuteCommandTest()
    {
        m_book.MakeFile("pages/p1.htm");
        m_book.MakeFile("pages/docs/guide one.pdf");
        m_book.MakeFile("pages/Manual.PDF");
        m_book.MakeFile("pages/notes.txt");
        m_book.MakeFile("data/x.pdf");
        m_book.MakeFile(u8"pages/문제은행/quiz.htm");
        m_host.m_pageFolder = m_book.Path("pages");
    }

    void Run(const wxString& text)
    {
        CRequest request = Parse(text);
        if (!m_runPath.empty())
            m_host.m_registry[wxS("SOFTWARE\\Marovant\\Lectorium\\Praxa\\Run Path")] = m_runPath;
        CShellExcuteCommand(m_host).Execute(&request);
    }

    wxString PageUrl(const wxString& rest) const { return wxS("file://") + m_book.Path("pages") + wxS("/") + rest; }

    void WriteRunPath(const std::string& folder) { m_runPath = wxString::FromUTF8(folder); }

    void ExpectOnlyOpened(const wxString& target, EOpenKind kind, const wxString& context) const
    {
        ASSERT_EQ(m_host.m_opened.size(), 1u) << context;
        EXPECT_EQ(m_host.m_opened[0].target, target) << context;
        EXPECT_EQ(m_host.m_opened[0].kind, kind) << context;
        EXPECT_TRUE(m_host.m_messages.empty()) << context;
    }

    void ExpectOnlyMessage(const wxString& text, const wxString& context) const
    {
        ASSERT_EQ(m_host.m_messages.size(), 1u) << context;
        EXPECT_EQ(m_host.m_messages[0].text, text) << context;
        EXPECT_EQ(m_host.m_messages[0].buttons, EMessageButtons::Ok) << context;
        EXPECT_TRUE(m_host.m_opened.empty()) << context;
    }

    TempFolder m_book;
    TempFolder m_registry;
    wxString m_runPath;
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

TEST_F(ShellExcuteCommandTest, AWebLinkOpensTheFirstParameterUnchangedInTheBrowser)
{
    const struct {
        const char* rest;
        const char* address;
    } cases[] = {
        {"p1.htm#app:link@http://www.example.com/a b?c=1#2", "http://www.example.com/a b?c=1"},
        {"p1.htm#app:link@WWW.Example.com", "WWW.Example.com"},
        {u8"문제은행/quiz.htm#app:link@http://example.com/", "http://example.com/"},
    };
    for (const auto& c : cases) {
        m_host = FakeViewerHost();
        Run(PageUrl(wxString::FromUTF8(c.rest)));
        ExpectOnlyOpened(wxString::FromUTF8(c.address), EOpenKind::WebAddress, c.rest);
    }
}

TEST_F(ShellExcuteCommandTest, ADocumentIsOpenedUnderItsRealName)
{
    const struct {
        const char* rest;
        wxString file;
    } cases[] = {
        {"p1.htm#app:link@docs/guide%20one.pdf#2", m_book.Path("pages/docs/guide one.pdf")},
        {"p1.htm#app:link@docs\\guide one.pdf", m_book.Path("pages/docs/guide one.pdf")},
        {"p1.htm#app:link@../data/x.pdf", m_book.Path() + wxS("//data/x.pdf")},
        {"p1.htm#app:link@notes.txt", m_book.Path("pages/notes.txt")},
        {"p1.htm#app:link@manual.pdf", m_book.Path("pages/Manual.PDF")},
        {"p1.htm#app:link@DOCS/Guide One.PDF", m_book.Path("pages/docs/guide one.pdf")},
    };
    for (const auto& c : cases) {
        m_host = FakeViewerHost();
        m_host.m_pageFolder = m_book.Path("pages");
        Run(PageUrl(c.rest));
        ExpectOnlyOpened(c.file, EOpenKind::BookFile, c.rest);
    }
}

TEST_F(ShellExcuteCommandTest, AMissingDocumentIsNamedInTheMessage)
{
    const struct {
        const char* rest;
        wxString path;
    } cases[] = {
        {"p1.htm#app:link@docs/missing.pdf", m_book.Path("pages/docs/missing.pdf")},
        {"p1.htm#app:link@/x.pdf", m_book.Path("pages") + wxS("//x.pdf")},
        {"p1.htm#app:link@../missing.pdf", m_book.Path() + wxS("//missing.pdf")},
        // Folders are not opened: the page folder of an empty parameter, or a folder named with a separator.
        {"p1.htm#app:link@", m_book.Path("pages") + wxS("/")},
        {"p1.htm#app:link@#docs/guide one.pdf", m_book.Path("pages") + wxS("/")},
        {"p1.htm#app:link@docs/", m_book.Path("pages/docs") + wxS("/")},
    };
    for (const auto& c : cases) {
        m_host = FakeViewerHost();
        m_host.m_pageFolder = m_book.Path("pages");
        Run(PageUrl(c.rest));
        ExpectOnlyMessage(NOT_FOUND + c.path, c.rest);
    }
}

TEST_F(ShellExcuteCommandTest, ADocumentThatNoProgramOpensIsNamedInTheMessage)
{
    m_host.m_openSucceeds = false;
    Run(PageUrl(wxS("p1.htm#app:link@MANUAL.pdf")));
    ASSERT_EQ(m_host.m_opened.size(), 1u);
    ASSERT_EQ(m_host.m_messages.size(), 1u);
    EXPECT_EQ(m_host.m_messages[0].text, NO_PROGRAM + m_book.Path("pages/Manual.PDF"));
    EXPECT_EQ(m_host.m_messages[0].buttons, EMessageButtons::Ok);
}

TEST_F(ShellExcuteCommandTest, TheQuestionBankStartsFromTheRegisteredFolder)
{
    const struct {
        const char* runPath;
        const char* program;
    } cases[] = {
        {"/opt/quiz", "/opt/quiz/Quizmo.exe"},
        {"/opt/quiz/", "/opt/quiz//Quizmo.exe"},
        {"/opt/문제 은행", "/opt/문제 은행/Quizmo.exe"},
    };
    for (const auto& c : cases) {
        WriteRunPath(c.runPath);
        m_host = FakeViewerHost();
        m_host.m_pageFolder = m_book.Path("pages");
        Run(PageUrl(wxString::FromUTF8(u8"문제은행/quiz.htm#app:link@notes.txt")));
        ExpectOnlyOpened(wxString::FromUTF8(c.program), EOpenKind::QuestionBank, c.runPath);
    }
}

TEST_F(ShellExcuteCommandTest, TheQuestionBankMarkerCountsAnywhereInTheText)
{
    WriteRunPath("/opt/quiz");
    const char* texts[] = {
        u8"p1.htm#app:link@문제은행.exe",
        u8"p1.htm#app:link@docs/guide one.pdf#문제은행",
        u8"문제은행/quiz.htm#app:link@../docs/guide one.pdf",
        u8"문제은행/guide.pdf",
    };
    for (const char* text : texts) {
        m_host = FakeViewerHost();
        Run(PageUrl(wxString::FromUTF8(text)));
        ExpectOnlyOpened(wxS("/opt/quiz/Quizmo.exe"), EOpenKind::QuestionBank, wxString::FromUTF8(text));
    }
}

TEST_F(ShellExcuteCommandTest, TheQuestionBankIsFoundRegardlessOfLetterCase)
{
    m_registry.MakeFile("Quiz/QUIZMO.EXE");
    WriteRunPath(m_registry.Path("quiz").utf8_string());
    Run(PageUrl(wxString::FromUTF8(u8"문제은행/quiz.htm#app:link@x")));
    ExpectOnlyOpened(m_registry.Path("Quiz/QUIZMO.EXE"), EOpenKind::QuestionBank, "letter case");
}

TEST_F(ShellExcuteCommandTest, AQuestionBankThatCannotOpenGivesNoMessage)
{
    WriteRunPath("/opt/quiz");
    m_host.m_openSucceeds = false;
    Run(PageUrl(wxString::FromUTF8(u8"문제은행/quiz.htm#app:link@x")));
    EXPECT_EQ(m_host.m_opened.size(), 1u);
    EXPECT_TRUE(m_host.m_messages.empty());
}

TEST_F(ShellExcuteCommandTest, AMissingRunPathAsksToInstallTheQuestionBank)
{
    const wxString text = PageUrl(wxString::FromUTF8(u8"문제은행/quiz.htm#app:link@x"));
    Run(text);
    ExpectOnlyMessage(INSTALL_QUESTION_BANK, "no registry value");
}

TEST_F(ShellExcuteCommandTest, APlainNavigationToALocalFileOpensIt)
{
    const struct {
        const char* text;
        const char* file;
    } cases[] = {
        {"file://{book}/pages/docs/guide%20one.pdf", "pages/docs/guide one.pdf"},
        {"file://{book}/pages/docs/guide one.pdf#page=2", "pages/docs/guide one.pdf"},
        {"FILE://localhost{book}/pages/manual.pdf", "pages/Manual.PDF"},
        {"file://{book}/data/x.pdf", "data/x.pdf"},
    };
    for (const auto& c : cases) {
        m_host = FakeViewerHost();
        m_host.m_pageFolder = m_book.Path("pages");
        wxString text = wxString::FromUTF8(c.text);
        text.Replace(wxS("{book}"), m_book.Path());
        Run(text);
        ExpectOnlyOpened(m_book.Path(c.file), EOpenKind::BookFile, text);
    }
}

TEST_F(ShellExcuteCommandTest, APlainNavigationToAMissingFileNamesTheText)
{
    const char* texts[] = {
        "file://{book}/pages/missing.pdf",
        "file://{book}/pages/v1.0",
        "file://server/share/x.pdf",
        "file://{book}/pages/a%2Fb.pdf",
    };
    for (const char* raw : texts) {
        m_host = FakeViewerHost();
        m_book.MakeFolder("pages/v1.0");
        wxString text = wxString::FromUTF8(raw);
        text.Replace(wxS("{book}"), m_book.Path());
        Run(text);
        ExpectOnlyMessage(NOT_FOUND + text, text);
    }
}

TEST_F(ShellExcuteCommandTest, APlainNavigationToAnAddressGoesToTheBrowser)
{
    const char* texts[] = {"http://www.example.com/files/setup.zip", "mailto:someone@example.com"};
    for (const char* text : texts) {
        m_host = FakeViewerHost();
        Run(wxString::FromUTF8(text));
        ExpectOnlyOpened(wxString::FromUTF8(text), EOpenKind::WebAddress, text);
    }
}

TEST_F(ShellExcuteCommandTest, ALocalFileThatNoProgramOpensIsNamedInTheMessage)
{
    m_host.m_openSucceeds = false;
    Run(wxS("file://") + m_book.Path("pages/notes.txt"));
    ASSERT_EQ(m_host.m_messages.size(), 1u);
    EXPECT_EQ(m_host.m_messages[0].text, NO_PROGRAM + m_book.Path("pages/notes.txt"));
}

} // namespace
