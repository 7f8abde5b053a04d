#include "commands/CUpdateCommand.h"
#include "platform/RunProcess.h"
#include "support/FakeViewerHost.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Quire::Viewer;

namespace {

const wxString LATEST_VERSION = wxString::FromUTF8("최신 버젼을 사용하고 있습니다.");
const wxString UPDATE_AVAILABLE = wxString::FromUTF8("업데이트 파일이 존재합니다. 업데이트를 진행하시겠습니까?");

// A host on which the update run, and only it, fails to start.
class UpdateRunFailsHost : public FakeViewerHost {
public:
    bool RunProcess(const wxArrayString& argv, bool wait, unsigned timeoutMs, unsigned* exitCode) override
    {
        const bool started = FakeViewerHost::RunProcess(argv, wait, timeoutMs, exitCode);
        return started && argv[1] != wxS("/a");
    }
};

class UpdateCommandTest : public testing::Test {
protected:
    UpdateCommandTest() { m_host.m_moduleFolder = wxS("/media/book/"); }

    void Run(FakeViewerHost& host) const { CUpdateCommand(host).Execute(nullptr); }

    static void ExpectProcess(const FakeViewerHost::Process& process, const wxString& program, const wxString& argument,
                              bool wait)
    {
        ASSERT_EQ(process.argv.size(), 2u);
        EXPECT_EQ(process.argv[0], program);
        EXPECT_EQ(process.argv[1], argument);
        EXPECT_EQ(process.wait, wait);
        if (wait) {
            EXPECT_EQ(process.timeoutMs, 3000u);
        }
    }

    FakeViewerHost m_host;
};

TEST_F(UpdateCommandTest, NoUpdateTellsTheLatestVersionIsInUse)
{
    m_host.m_processExitCode = 0;
    Run(m_host);
    ASSERT_EQ(m_host.m_processes.size(), 1u);
    ExpectProcess(m_host.m_processes[0], wxS("/media/book/ZODaziviDoviz.exe"), wxS("/count"), true);
    ASSERT_EQ(m_host.m_messages.size(), 1u);
    EXPECT_EQ(m_host.m_messages[0].text, LATEST_VERSION);
    EXPECT_EQ(m_host.m_messages[0].buttons, EMessageButtons::Ok);
    EXPECT_TRUE(m_host.m_exitCodes.empty());
}

TEST_F(UpdateCommandTest, AnAgentThatDoesNotStartMeansNoUpdate)
{
    m_host.m_processStarts = false;
    m_host.m_processExitCode = 1;
    Run(m_host);
    EXPECT_EQ(m_host.m_processes.size(), 1u);
    ASSERT_EQ(m_host.m_messages.size(), 1u);
    EXPECT_EQ(m_host.m_messages[0].text, LATEST_VERSION);
    EXPECT_EQ(m_host.m_messages[0].buttons, EMessageButtons::Ok);
    EXPECT_TRUE(m_host.m_exitCodes.empty());
}

TEST_F(UpdateCommandTest, AnyOtherCodeAsksAndNoChangesNothing)
{
    for (const unsigned code : {1u, 7u, PROCESS_STILL_RUNNING}) {
        FakeViewerHost host;
        host.m_moduleFolder = wxS("/media/book/");
        host.m_processExitCode = code;
        host.m_answerYes = false;
        Run(host);
        EXPECT_EQ(host.m_processes.size(), 1u) << code;
        ASSERT_EQ(host.m_messages.size(), 1u) << code;
        EXPECT_EQ(host.m_messages[0].text, UPDATE_AVAILABLE) << code;
        EXPECT_EQ(host.m_messages[0].buttons, EMessageButtons::YesNo) << code;
        EXPECT_TRUE(host.m_exitCodes.empty()) << code;
        EXPECT_TRUE(host.m_opened.empty()) << code;
        EXPECT_EQ(host.m_closeCount, 0) << code;
    }
}

TEST_F(UpdateCommandTest, YesStartsTheUpdateRunAndEndsTheViewer)
{
    m_host.m_processExitCode = 1;
    m_host.m_answerYes = true;
    Run(m_host);
    ASSERT_EQ(m_host.m_processes.size(), 2u);
    ExpectProcess(m_host.m_processes[1], wxS("/media/book/ZODaziviDoviz.exe"), wxS("/a"), false);
    EXPECT_EQ(m_host.m_messages.size(), 1u);
    EXPECT_EQ(m_host.m_exitCodes, std::vector<int>{0});
}

TEST_F(UpdateCommandTest, TheViewerEndsEvenWhenTheUpdateRunDoesNotStart)
{
    UpdateRunFailsHost host;
    host.m_moduleFolder = wxS("/media/book/");
    host.m_processExitCode = 1;
    host.m_answerYes = true;
    Run(host);
    EXPECT_EQ(host.m_processes.size(), 2u);
    EXPECT_EQ(host.m_exitCodes, std::vector<int>{0});
}

TEST_F(UpdateCommandTest, TheAgentIsFoundRegardlessOfLetterCase)
{
    TempFolder book;
    book.MakeFile("zodazividoviz.EXE");
    m_host.m_moduleFolder = book.Path() + wxS("/");
    m_host.m_processExitCode = 1;
    m_host.m_answerYes = true;
    Run(m_host);
    ASSERT_EQ(m_host.m_processes.size(), 2u);
    ExpectProcess(m_host.m_processes[0], book.Path("zodazividoviz.EXE"), wxS("/count"), true);
    ExpectProcess(m_host.m_processes[1], book.Path("zodazividoviz.EXE"), wxS("/a"), false);
}

} // namespace
