/*
 * Starts real programs with `RunProcess` and checks both what the caller gets back and what the
 * program itself saw. The fixture writes small shell scripts into a temporary folder; a script
 * reports through its exit code or through a file beside it, which the test reads afterwards. The
 * return value tells whether the program started, and the exit code is written only when a started
 * program was waited for. Programs that outlive the call are found by the process id they write,
 * and the test has to kill them itself.
 */
#include "platform/RunProcess.h"
#include "platform/CDesktopFonts.h"
#include "support/Eventually.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Quire::Viewer;

namespace {

class RunProcessTest : public testing::Test {
protected:
    // Writes a /bin/sh script that may run; returns its path.
    wxString Script(const std::string& name, const std::string& body) const
    {
        m_folder.MakeFile(name, "#!/bin/sh\n" + body + "\n");
        // `MakeFile` alone gives no execute permission, which the test of programs that cannot
        // start relies on.
        std::filesystem::permissions(std::filesystem::u8path(m_folder.Path(name).utf8_string()),
                                     std::filesystem::perms::owner_all);
        return m_folder.Path(name);
    }

    std::string Read(const std::string& name) const
    {
        std::ifstream file(std::filesystem::u8path(m_folder.Path(name).utf8_string()), std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }

    // The process id that a script wrote to `name` with `echo $$`.
    pid_t WrittenPid(const std::string& name) const
    {
        std::string text;
        // The shell creates the file before `echo` fills it, so the closing newline is awaited as
        // the sign that the number is complete.
        EXPECT_TRUE(Eventually([&] {
            text = Read(name);
            return !text.empty() && text.back() == '\n';
        })) << "the program never wrote its process id";
        // Callers have to check for 0 before they use the result, since `kill` with 0 signals the
        // whole process group of the test.
        return text.empty() ? 0 : static_cast<pid_t>(std::stol(text));
    }

    // Whether `pid` is gone, reaped by its parent. A zombie still counts as
    // present for kill().
    static bool Reaped(pid_t pid)
    {
        // Signal 0 sends nothing and only tests whether the process exists. ESRCH is asked for so
        // that a refusal for lack of permission does not count as gone.
        return Eventually([pid] { return kill(pid, 0) != 0 && errno == ESRCH; });
    }

    static wxArrayString Args(std::initializer_list<wxString> args)
    {
        wxArrayString result;
        for (const wxString& arg : args)
            result.Add(arg);
        return result;
    }

    TempFolder m_folder;
};

TEST_F(RunProcessTest, WaitsForTheExitCode)
{
    // A time-out of 0 does not mean giving up at once, since those rows still get their code. A
    // program ended by a signal reports 128 plus the signal's number, so SIGTERM (15) gives 143.
    const struct {
        const char* body;
        unsigned timeoutMs;
        unsigned code;
    } cases[] = {
        {"exit 0", 0, 0},
        {"exit 1", 5000, 1},
        {"exit 7", 0, 7},
        {"kill -TERM $$", 0, 128 + SIGTERM},
    };
    for (const auto& c : cases) {
        unsigned code = 12345;
        EXPECT_TRUE(RunProcess(Args({Script("run", c.body)}), true, c.timeoutMs, &code)) << c.body;
        EXPECT_EQ(code, c.code) << c.body;
    }
}

TEST_F(RunProcessTest, FindsABareProgramNameOnThePath)
{
    unsigned code = 0;
    ASSERT_TRUE(RunProcess(Args({wxS("sh"), wxS("-c"), wxS("exit 5")}), true, 0, &code));
    EXPECT_EQ(code, 5u);
}

TEST_F(RunProcessTest, ArgumentsArriveIntact)
{
    // The script ends each argument with "|" and a newline, so an empty argument still shows as a
    // line of its own and a split one would show as two.
    const wxString program = Script("args",
                                    "for a in \"$@\"; do printf '%s|\\n' \"$a\"; done > \"$(dirname \"$0\")/out\"");
    const wxArrayString argv = Args({program, wxS("two words"), wxS("say \"hi\""), wxS("it's"), wxString(),
                                     wxS("$HOME;*|&"), wxS("\\n"), wxString::FromUTF8("문제 은행")});
    unsigned code = 1;
    ASSERT_TRUE(RunProcess(argv, true, 0, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(Read("out"), "two words|\nsay \"hi\"|\nit's|\n|\n$HOME;*|&|\n\\n|\n문제 은행|\n");
}

TEST_F(RunProcessTest, AProgramThatCannotStartLeavesTheExitCode)
{
    m_folder.MakeFile("not-executable", "#!/bin/sh\nexit 0\n");
    // In turn a missing file, a file without execute permission, a folder, and a bare name that
    // the path does not hold.
    const wxString programs[] = {m_folder.Path("missing"), m_folder.Path("not-executable"), m_folder.Path(),
                                 wxS("quire-no-such-program")};
    for (const wxString& program : programs) {
        unsigned code = 42;
        EXPECT_FALSE(RunProcess(Args({program}), true, 0, &code)) << program;
        EXPECT_EQ(code, 42u) << program;
    }
    unsigned code = 42;
    EXPECT_FALSE(RunProcess(wxArrayString(), true, 0, &code));
    EXPECT_EQ(code, 42u);
}

TEST_F(RunProcessTest, AProgramStillRunningAfterTheTimeOutGivesTheStillRunningCodeAndIsReapedLater)
{
    // `exec` puts `sleep` in the place of the shell under the same process id, so the id written
    // by `$$` is the one to kill and no child is left over.
    const wxString program = Script("slow", "echo $$ > \"$(dirname \"$0\")/pid\"; exec sleep 60");
    unsigned code = 0;
    // The call still succeeds when the 300 ms run out: the program did start, and only the code
    // says that it has not finished.
    ASSERT_TRUE(RunProcess(Args({program}), true, 300, &code));
    EXPECT_EQ(code, PROCESS_STILL_RUNNING);
    const pid_t pid = WrittenPid("pid");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(kill(pid, 0), 0) << "the program was left running";
    kill(pid, SIGKILL);
    // The test never waits for the process itself, so the id disappears only if what `RunProcess`
    // set up sees to the reaping.
    EXPECT_TRUE(Reaped(pid));
}

TEST_F(RunProcessTest, AStartWithoutWaitRunsDetachedAndIsReaped)
{
    const wxString program = Script("detached", "echo $$ > \"$(dirname \"$0\")/pid\"; exec sleep 60");
    unsigned code = 42;
    ASSERT_TRUE(RunProcess(Args({program}), false, 0, &code));
    EXPECT_EQ(code, 42u);
    const pid_t pid = WrittenPid("pid");
    ASSERT_GT(pid, 0);
    // Only a session leader's session id equals its own process id.
    EXPECT_EQ(getsid(pid), pid) << "the program leads a session of its own";
    kill(pid, SIGKILL);
    EXPECT_TRUE(Reaped(pid));
}

TEST_F(RunProcessTest, TheProgramGetsNoneOfTheViewersFilesBeyondTheStandardOnes)
{
    m_folder.MakeFile("held");
    // Opened without O_CLOEXEC, so the descriptor would pass into the program unless `RunProcess`
    // prevents it.
    const int held = open(m_folder.Path("held").utf8_str(), O_RDONLY);
    ASSERT_GT(held, STDERR_FILENO);
    const std::string fd = "/proc/$$/fd/" + std::to_string(held);
    // Exit code 1 means that the held file came through, 2 that standard error is missing, and 0
    // that both are as wanted.
    const wxString program = Script("files", "[ -e " + fd + " ] && exit 1; [ -e /proc/$$/fd/2 ] || exit 2; exit 0");
    unsigned code = 42;
    const bool started = RunProcess(Args({program}), true, 0, &code);
    // Closed before the assertion, which would leave the test and the descriptor open on failure.
    close(held);
    ASSERT_TRUE(started);
    EXPECT_EQ(code, 0u);
}

TEST_F(RunProcessTest, TheProgramGetsTheReadersFontConfigurationNotTheViewers)
{
    const struct {
        std::optional<std::string> reader;
        const char* seen;
    } cases[] = {
        {std::string("/home/reader/fonts.conf"), "/home/reader/fonts.conf"},
        {std::nullopt, "unset"},
    };
    const wxString own = m_folder.Path("cache/fonts.conf");
    for (const auto& c : cases) {
        const std::string label = c.reader.value_or("(unset)");
        const ScopedEnvironment reader("FONTCONFIG_FILE", c.reader);
        CDesktopFonts::UseConfigFile(own);
        // Without this the second row could read the first row's output if the program wrote
        // nothing.
        std::filesystem::remove(std::filesystem::u8path(m_folder.Path("seen").utf8_string()));
        unsigned code = 42;
        // With `sh -c`, the argument after the command text becomes `$0`, here the output file.
        // `${NAME-unset}` without a colon gives "unset" only for a missing variable; an empty one
        // would print nothing.
        ASSERT_TRUE(RunProcess(Args({wxS("/bin/sh"), wxS("-c"), wxS("printf %s \"${FONTCONFIG_FILE-unset}\" > \"$0\""),
                                     m_folder.Path("seen")}),
                               true, 0, &code))
            << label;
        EXPECT_EQ(code, 0u) << label;
        EXPECT_EQ(Read("seen"), c.seen) << label;
        ASSERT_NE(std::getenv("FONTCONFIG_FILE"), nullptr) << label;
        EXPECT_EQ(wxString::FromUTF8(std::getenv("FONTCONFIG_FILE")), own) << "the viewer keeps its own: " << label;
    }
}

TEST_F(RunProcessTest, AWindowsProgramRunsThroughWineOnThePath)
{
    m_folder.MakeFile("Agent.exe", "MZ\x90");
    // Plays the part of Wine: it records its arguments in the folder above "bin" and returns 3,
    // which has to arrive as the program's own exit code.
    Script("bin/wine", "printf '%s|' \"$@\" > \"$(dirname \"$0\")/../out\"; exit 3");
    // The system folders stay on the path because the script itself calls `dirname`.
    const ScopedEnvironment path("PATH", m_folder.Path("bin").utf8_string() + ":/usr/bin:/bin");
    unsigned code = 0;
    ASSERT_TRUE(RunProcess(Args({m_folder.Path("Agent.exe"), wxS("/count")}), true, 0, &code));
    EXPECT_EQ(code, 3u);
    EXPECT_EQ(Read("out"), m_folder.Path("Agent.exe").utf8_string() + "|/count|");
}

TEST_F(RunProcessTest, AWindowsProgramDoesNotStartWithoutWine)
{
    m_folder.MakeFile("Agent.exe", "MZ\x90");
    // With execute permission given, the missing `wine` is what is left to stop the start, and no
    // direct attempt to run the file may count as one.
    std::filesystem::permissions(std::filesystem::u8path(m_folder.Path("Agent.exe").utf8_string()),
                                 std::filesystem::perms::owner_all);
    m_folder.MakeFolder("empty");
    const ScopedEnvironment path("PATH", m_folder.Path("empty").utf8_string());
    unsigned code = 42;
    EXPECT_FALSE(RunProcess(Args({m_folder.Path("Agent.exe")}), true, 0, &code));
    EXPECT_EQ(code, 42u);
}

} // namespace
