/*
 * Runs the launcher against a private desktop and checks what reached the programs it starts.
 * main() builds that desktop in a temporary folder and points the environment at it; each test
 * then opens a web address, a book file or the question bank. The returned outcome tells whether
 * that worked, which way was taken and what the target was. The started program is another process
 * that reports through files, so the tests wait for its record with Eventually. These files are
 * shared between tests, and the fixture deletes them before each one.
 */
#include "platform/CDesktopFonts.h"
#include "platform/CDesktopLauncher.h"
#include "platform/CFileLookup.h"
#include "support/Eventually.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Quire::Viewer;

namespace {

namespace fs = std::filesystem;

// A desktop of its own: the recording handler "quire-recorder.desktop" is the
// default for PDF files, Windows programs and web addresses, and no other
// program is known. It records its arguments in "opened", and before them
// the FONTCONFIG_FILE it was given in "environment". GIO reads these places
// once, so main() sets them before any test runs.
TempFolder* g_desktop = nullptr;

// Gives the full path of something inside the desktop folder. g_desktop must be set before the
// first call.
fs::path Place(const std::string& relative)
{
    return fs::u8path(g_desktop->Path(relative).utf8_string());
}

void Write(const std::string& relative, const std::string& content, bool executable = false)
{
    g_desktop->MakeFile(relative, content);
    if (executable)
        fs::permissions(Place(relative), fs::perms::owner_all);
}

// Writes the handler script, its desktop entry and the default associations, then directs the
// environment to them. The finished files have to be there before GIO first looks.
void SetUpDesktop()
{
    const std::string recorder = Place("bin/record-open").string();
    // The environment file is overwritten at each run, while arguments are appended one per line,
    // so a second launch would show as an extra line. "${FONTCONFIG_FILE-unset}" gives "unset"
    // when the variable is missing, but an empty text when it is set and empty.
    Write("bin/record-open",
          "#!/bin/sh\nprintf '%s' \"${FONTCONFIG_FILE-unset}\" > " + Place("environment").string()
              + "\nprintf '%s\\n' \"$@\" >> " + Place("opened").string() + "\n",
          true);
    Write(
        "data/applications/quire-recorder.desktop",
        "[Desktop Entry]\nType=Application\nName=Recorder\nNoDisplay=true\nExec=" + recorder
            + " %u\n"
              "MimeType=application/pdf;application/x-ms-dos-executable;x-scheme-handler/http;x-scheme-handler/https;\n");
    Write("config/mimeapps.list", "[Default Applications]\n"
                                  "application/pdf=quire-recorder.desktop\n"
                                  "application/x-ms-dos-executable=quire-recorder.desktop\n"
                                  "x-scheme-handler/http=quire-recorder.desktop\n"
                                  "x-scheme-handler/https=quire-recorder.desktop\n");
    // File types still come from the system's MIME database.
    g_desktop->MakeFolder("system");
    // The link brings in the mime folder alone. The system's applications folder stays outside
    // XDG_DATA_DIRS, so installed programs cannot turn up as handlers.
    fs::create_directory_symlink("/usr/share/mime", Place("system/mime"));

    setenv("XDG_DATA_HOME", Place("data").c_str(), 1);
    setenv("XDG_DATA_DIRS", Place("system").c_str(), 1);
    setenv("XDG_CONFIG_HOME", Place("config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", Place("system").c_str(), 1);
    // GIO also reads association lists prefixed with the name of the current desktop. Without a
    // name, the mimeapps.list written above decides.
    unsetenv("XDG_CURRENT_DESKTOP");
    setenv("GIO_USE_VFS", "local", 1);
    // No session bus can be reached at this address, so a launch cannot pass through the services
    // of the real desktop.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

std::string Read(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream content;
    content << stream.rdbuf();
    return content.str();
}

class DesktopLauncherTest : public testing::Test {
protected:
    DesktopLauncherTest()
    {
        // Removing a file that does not exist is no error, so this also works before the first
        // launch.
        fs::remove(Place("opened"));
        fs::remove(Place("environment"));
    }

    // What the recording handler was given, once it has run.
    static std::string Recorded()
    {
        std::string text;
        Eventually([&] {
            // The shell creates "opened" before printf fills it, so the wait is for content, not
            // for the file to exist. If nothing arrives, the text stays empty and the caller's
            // comparison fails.
            text = Read(Place("opened"));
            return !text.empty();
        });
        return text;
    }

    TempFolder m_book;
};

TEST_F(DesktopLauncherTest, WebAddressesGoToTheDefaultBrowser)
{
    const struct {
        const char* address;
        const char* uri;
    } cases[] = {
        {"http://www.example.com/a?b=1", "http://www.example.com/a?b=1"},
        {"HTTPS://example.com/", "HTTPS://example.com/"},
        {"www.example.com", "http://www.example.com"},
        {"WWW.example.com:8080/x", "http://WWW.example.com:8080/x"},
    };
    for (const auto& c : cases) {
        // Recorded() returns as soon as the file has content, so the record of the previous round
        // must go first or it would be taken for this one.
        fs::remove(Place("opened"));
        const auto outcome = CDesktopLauncher::OpenWebAddress(wxString::FromUTF8(c.address));
        EXPECT_TRUE(outcome.opened) << c.address;
        EXPECT_EQ(outcome.how, CDesktopLauncher::EHow::Browser) << c.address;
        EXPECT_EQ(outcome.target, wxString::FromUTF8(c.uri)) << c.address;
        EXPECT_EQ(Recorded(), std::string(c.uri) + "\n") << c.address;
    }
}

TEST_F(DesktopLauncherTest, AnAddressWithoutHandlerIsNotOpened)
{
    // The desktop has handlers for http and https but none for ftp. The outcome still names the
    // browser as the way that was tried.
    const auto outcome = CDesktopLauncher::OpenWebAddress(wxS("ftp://ftp.example.com/file.zip"));
    EXPECT_FALSE(outcome.opened);
    EXPECT_EQ(outcome.how, CDesktopLauncher::EHow::Browser);
}

TEST_F(DesktopLauncherTest, ADocumentGoesToTheDefaultHandlerOfItsType)
{
    m_book.MakeFile(u8"docs/guide 문서.pdf", "%PDF-1.4\n");
    const auto outcome = CDesktopLauncher::OpenBookFile(m_book.Path(u8"docs/guide 문서.pdf"));
    // In the URI a space becomes %20 and each UTF-8 byte of a Korean letter gets its own escape: 문
    // is EB AC B8, so %EB%AC%B8.
    const std::string uri = "file://" + m_book.Path("docs").utf8_string() + "/guide%20%EB%AC%B8%EC%84%9C.pdf";
    EXPECT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.how, CDesktopLauncher::EHow::Document);
    EXPECT_EQ(outcome.target, wxString::FromUTF8(uri));
    // GIO hands a handler of "%u" a local file as its path.
    EXPECT_EQ(Recorded(), m_book.Path(u8"docs/guide 문서.pdf").utf8_string() + "\n");
}

TEST_F(DesktopLauncherTest, ADocumentThatNoProgramOpensIsNotOpened)
{
    const struct {
        const char* name;
        const char* content;
    } cases[] = {
        {"archive.zip", "PK\x03\x04"},
        {"script.sh", "#!/bin/sh\necho not run\n"}, // a script without the executable bit is only a document
        {"missing.pdf", nullptr},
    };
    for (const auto& c : cases) {
        // A null content marks the file that is not created: missing.pdf fails although PDF has a
        // handler.
        if (c.content)
            m_book.MakeFile(c.name, c.content);
        const auto outcome = CDesktopLauncher::OpenBookFile(m_book.Path(c.name));
        EXPECT_FALSE(outcome.opened) << c.name;
        EXPECT_EQ(outcome.how, CDesktopLauncher::EHow::Document) << c.name;
    }
}

TEST_F(DesktopLauncherTest, AWindowsProgramGoesToItsHandler)
{
    m_book.MakeFile("Setup.exe", "MZ\x90");
    // The recorder is the default for Windows programs and receives the path of the .exe. The
    // outcome says Program, yet its target is a file URI, as for a document.
    const auto outcome = CDesktopLauncher::OpenBookFile(m_book.Path("Setup.exe"));
    EXPECT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.how, CDesktopLauncher::EHow::Program);
    EXPECT_EQ(outcome.target, wxS("file://") + m_book.Path("Setup.exe"));
    EXPECT_EQ(Recorded(), m_book.Path("Setup.exe").utf8_string() + "\n");
}

TEST_F(DesktopLauncherTest, ANativeProgramStartsDirectly)
{
    const std::string marker = fs::u8path(m_book.Path("ran").utf8_string()).string();
    m_book.MakeFile("tool", "#!/bin/sh\necho \"$0\" > " + marker + "\n");
    // The executable bit sets this file apart from script.sh in the test above, which counts as a
    // document without it.
    fs::permissions(fs::u8path(m_book.Path("tool").utf8_string()), fs::perms::owner_all);
    const auto outcome = CDesktopLauncher::OpenBookFile(m_book.Path("tool"));
    EXPECT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.how, CDesktopLauncher::EHow::Program);
    // A program started directly has its plain path as the target, not a URI.
    EXPECT_EQ(outcome.target, m_book.Path("tool"));
    std::string ran;
    EXPECT_TRUE(Eventually([&] { return !(ran = Read(marker)).empty(); }));
    // The script writes its $0, which shows that it was started by its full path.
    EXPECT_EQ(ran, m_book.Path("tool").utf8_string() + "\n");
}

TEST_F(DesktopLauncherTest, TheQuestionBankOpensAsABookFileWould)
{
    m_book.MakeFile("Quiz/Quizmo.exe", "MZ\x90");
    // The question bank goes to the same handler as another .exe, but its outcome says
    // QuestionBank, even when the file is missing.
    const auto outcome = CDesktopLauncher::OpenQuestionBank(m_book.Path("Quiz/Quizmo.exe"));
    EXPECT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.how, CDesktopLauncher::EHow::QuestionBank);
    EXPECT_EQ(Recorded(), m_book.Path("Quiz/Quizmo.exe").utf8_string() + "\n");

    const auto missing = CDesktopLauncher::OpenQuestionBank(m_book.Path("Missing/Quizmo.exe"));
    EXPECT_FALSE(missing.opened);
    EXPECT_EQ(missing.how, CDesktopLauncher::EHow::QuestionBank);
}

TEST_F(DesktopLauncherTest, TheHandlerGetsTheReadersFontConfigurationNotTheViewers)
{
    const struct {
        std::optional<std::string> reader;
        const char* seen;
    } cases[] = {
        {std::string("/home/reader/fonts.conf"), "/home/reader/fonts.conf"},
        {std::nullopt, "unset"},
    };
    const wxString own = m_book.Path("cache/fonts.conf");
    for (const auto& c : cases) {
        const std::string label = c.reader.value_or("(unset)");
        fs::remove(Place("opened"));
        // The reader's value must be in place before UseConfigFile puts the viewer's path into the
        // same variable. The handler is then expected to see the earlier value, or none if there
        // was none.
        const ScopedEnvironment reader("FONTCONFIG_FILE", c.reader);
        CDesktopFonts::UseConfigFile(own);
        ASSERT_TRUE(CDesktopLauncher::OpenWebAddress(wxS("http://www.example.com/")).opened) << label;
        // The handler writes the environment before its arguments.
        EXPECT_EQ(Recorded(), "http://www.example.com/\n") << label;
        EXPECT_EQ(Read(Place("environment")), c.seen) << label;
        ASSERT_NE(std::getenv("FONTCONFIG_FILE"), nullptr) << label;
        EXPECT_EQ(wxString::FromUTF8(std::getenv("FONTCONFIG_FILE")), own) << "the viewer keeps its own: " << label;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The folder lives until RUN_ALL_TESTS has returned, so g_desktop stays valid throughout the
    // tests.
    TempFolder desktop;
    g_desktop = &desktop;
    SetUpDesktop();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
