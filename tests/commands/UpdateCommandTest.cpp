#include "commands/CUpdateCommand.h"
#include "platform/RunProcess.h"
#include "support/FakeViewerHost.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quire::Viewer;

namespace {

const wxString LATEST_VERSION = wxString::FromUTF8("최신 버젼을 사용하고 있습니다.");
const wxString UPDATE_AVAILABLE = wxString::FromUTF8("업데이트 파일이 존재합니다. 업데이트를 진행하시겠습니까?");

// A host on which the update run, and only it, may fail to start.
class UpdateHost : public FakeViewerHost {
public:
    bool RunProcess(const wxArrayString& argv, bool wait, unsigned timeoutMs, unsigned* exitCode) override
    {
        const bool started = FakeViewerHost::RunProcess(argv, wait, timeoutMs, exitCode);
        return started && (m_updateRunStarts || argv[1] != wxS("/a"));
    }

    bool m_updateRunStarts = true;
};

struct UpdateCase {
    const char* name;
    // The agent's name in a book folder on disk; none: the module folder is
    // "/media/book/" and holds no agent.
    const char* agentOnDisk;
    bool agentStarts;
    unsigned checkExitCode;
    bool answerYes;
    bool updateRunStarts;
    // The one message shown, and whether the update run starts and the viewer ends.
    const wxString* message;
    EMessageButtons buttons;
    bool handsOver;
};

const UpdateCase UPDATE_CASES[] = {
    // Each row: name, agent on disk, agent starts, check exit code, answer, update run starts;
    // then the message, its buttons, and whether the viewer hands over.
    {"NoUpdateTellsTheLatestVersionIsInUse", nullptr, true, 0, false, true, &LATEST_VERSION, EMessageButtons::Ok,
     false},
    // The exit code stays 0 when the agent does not start.
    {"AnAgentThatDoesNotStartMeansNoUpdate", nullptr, false, 1, false, true, &LATEST_VERSION, EMessageButtons::Ok,
     false},
    // Any other code asks; "No" changes nothing.
    {"CodeOneAsksAndNoChangesNothing", nullptr, true, 1, false, true, &UPDATE_AVAILABLE, EMessageButtons::YesNo, false},
    {"CodeSevenAsksAndNoChangesNothing", nullptr, true, 7, false, true, &UPDATE_AVAILABLE, EMessageButtons::YesNo,
     false},
    {"StillRunningAsksAndNoChangesNothing", nullptr, true, PROCESS_STILL_RUNNING, false, true, &UPDATE_AVAILABLE,
     EMessageButtons::YesNo, false},
    {"YesStartsTheUpdateRunAndEndsTheViewer", nullptr, true, 1, true, true, &UPDATE_AVAILABLE, EMessageButtons::YesNo,
     true},
    {"TheViewerEndsEvenWhenTheUpdateRunDoesNotStart", nullptr, true, 1, true, false, &UPDATE_AVAILABLE,
     EMessageButtons::YesNo, true},
    {"TheAgentIsFoundRegardlessOfLetterCase", "zodazividoviz.EXE", true, 1, true, true, &UPDATE_AVAILABLE,
     EMessageButtons::YesNo, true},
};

class UpdateCommandTest : public testing::TestWithParam<UpdateCase> {
protected:
    void Run() { CUpdateCommand(m_host).Execute(nullptr); }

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

    TempFolder m_book;
    UpdateHost m_host;
};

TEST_P(UpdateCommandTest, ChecksForAnUpdateThenHandsOverToTheAgent)
{
    const UpdateCase& c = GetParam();
    m_host.m_moduleFolder = wxS("/media/book/");
    wxString agent = wxS("/media/book/ZODaziviDoviz.exe");
    if (c.agentOnDisk) {
        m_book.MakeFile(c.agentOnDisk);
        m_host.m_moduleFolder = m_book.Path() + wxS("/");
        agent = m_book.Path(c.agentOnDisk);
    }
    m_host.m_processStarts = c.agentStarts;
    m_host.m_processExitCode = c.checkExitCode;
    m_host.m_answerYes = c.answerYes;
    m_host.m_updateRunStarts = c.updateRunStarts;
    Run();

    ASSERT_EQ(m_host.m_processes.size(), c.handsOver ? 2u : 1u);
    ExpectProcess(m_host.m_processes[0], agent, wxS("/count"), true);
    if (c.handsOver)
        ExpectProcess(m_host.m_processes[1], agent, wxS("/a"), false);
    ASSERT_EQ(m_host.m_messages.size(), 1u);
    EXPECT_EQ(m_host.m_messages[0].text, *c.message);
    EXPECT_EQ(m_host.m_messages[0].buttons, c.buttons);
    EXPECT_EQ(m_host.m_exitCodes, c.handsOver ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_TRUE(m_host.m_opened.empty());
    EXPECT_EQ(m_host.m_closeCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, UpdateCommandTest, testing::ValuesIn(UPDATE_CASES),
                         [](const testing::TestParamInfo<UpdateCase>& info) { return info.param.name; });

} // namespace
