#include "request/CRequestCycle.h"
#include "support/FakeViewerHost.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quire::Viewer;

namespace {

class RecordingListener : public IRequestCycleListener {
public:
    void NotifyPage() override { m_log.push_back("notify"); }
    void RequestSelected(const wxString& text, ECommandKind kind) override
    {
        m_log.push_back("selected " + CommandKindName(kind).utf8_string() + " " + text.utf8_string());
    }
    std::vector<std::string> m_log;
};

TEST(RequestCycleTest, NotifiesFirstThenSelectsAndRuns)
{
    TempFolder book;
    FakeViewerHost host;
    host.m_pageFolder = book.Path();
    RecordingListener listener;
    CRequestCycle cycle(host, listener);

    EXPECT_FALSE(cycle.Run(wxString()));
    EXPECT_FALSE(cycle.Run(wxS("file:///b/p.htm#app:exit")));
    EXPECT_FALSE(cycle.Run(wxS("http://x.org/p.htm#app:exit@")));
    EXPECT_EQ(host.m_closeCount, 0);
    EXPECT_TRUE(cycle.Run(wxS("file:///b/p.htm#app:exit@")));
    EXPECT_EQ(host.m_closeCount, 1);

    const std::vector<std::string> expected = {
        "notify", "selected none ",
        "notify", "selected none file:///b/p.htm#app:exit",
        "notify", "selected refused http://x.org/p.htm#app:exit@",
        "notify", "selected exit file:///b/p.htm#app:exit@",
    };
    EXPECT_EQ(listener.m_log, expected);
}

} // namespace
