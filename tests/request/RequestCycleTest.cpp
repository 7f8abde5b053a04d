/*
 * Runs CRequestCycle against a fake host and a listener that writes down its callbacks, then
 * checks the return values, the log and the message boxes. The first test sends four requests
 * through one cycle. The nested tests start a new cycle for each request but share one
 * CRequestNesting, which is how a cycle learns of those still open around it. The host's
 * m_whileMessageShown hook issues further requests while a box is open, so the calls recurse.
 */
#include "request/CRequestCycle.h"
#include "support/FakeViewerHost.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Quire::Viewer;

namespace {

// One line per callback lets a single vector comparison check order and content together. An empty
// request text leaves a trailing blank, as in "selected none ".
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
    CRequestNesting nesting;
    CRequestCycle cycle(host, listener, nesting);

    // Run returns true only for the last of the four: an empty text and "app:exit" without its "@"
    // select no command, and the http page is refused.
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

// A page that asks for a missing document again and again while the
// "file not found" box is open: every request starts a cycle inside the box's
// loop.
class NestedRequestTest : public testing::Test {
protected:
    NestedRequestTest() { m_host.m_pageFolder = m_book.Path(); }

    bool Run(const wxString& text)
    {
        // An outer Run is still on the stack when a nested one starts, so only m_nesting may carry
        // state between them.
        CRequestCycle cycle(m_host, m_listener, m_nesting);
        return cycle.Run(text);
    }

    wxString Missing(int i) const
    {
        return wxString::Format(wxS("file://%s/p.htm#app:link@missing%d.pdf"), m_book.Path(), i);
    }

    TempFolder m_book;
    FakeViewerHost m_host;
    RecordingListener m_listener;
    CRequestNesting m_nesting;
};

TEST_F(NestedRequestTest, NestedCommandsAreBoundedAndTheRestAreCancelledAsBusy)
{
    int next = 1;
    // Each box, while open, sees the page ask for another missing document.
    m_host.m_whileMessageShown = [&] { EXPECT_TRUE(Run(Missing(next++))); };
    EXPECT_TRUE(Run(Missing(0)));

    // The first request and MAX_DEPTH - 1 nested ones showed their boxes; the
    // one asked inside the deepest box ran nothing.
    EXPECT_EQ(m_host.m_messages.size(), CRequestNesting::MAX_DEPTH);
    // The boxes belong to Missing(0) up to Missing(MAX_DEPTH - 1), so the first request turned
    // away is number MAX_DEPTH.
    const std::string busy = "selected busy " + Missing(static_cast<int>(CRequestNesting::MAX_DEPTH)).utf8_string();
    EXPECT_NE(std::find(m_listener.m_log.begin(), m_listener.m_log.end(), busy), m_listener.m_log.end());

    // Once the boxes are answered, requests run again.
    m_host.m_whileMessageShown = nullptr;
    EXPECT_TRUE(Run(Missing(99)));
    EXPECT_EQ(m_host.m_messages.size(), CRequestNesting::MAX_DEPTH + 1);
    EXPECT_EQ(m_listener.m_log.back(), "selected shell-execute " + Missing(99).utf8_string());
}

TEST_F(NestedRequestTest, TheSameRequestShowsNoSecondBoxWhileItsOwnIsOpen)
{
    std::vector<bool> nested;
    m_host.m_whileMessageShown = [&] {
        // The limit keeps a failing test from recursing without end. One entry is expected, since
        // the busy request opens no box and so never calls the hook again.
        if (nested.size() < 3)
            nested.push_back(Run(Missing(0)));
    };
    EXPECT_TRUE(Run(Missing(0)));
    EXPECT_EQ(m_host.m_messages.size(), 1u);
    EXPECT_EQ(nested, std::vector<bool>({true}));
    EXPECT_EQ(m_listener.m_log.back(), "selected busy " + Missing(0).utf8_string());
}

TEST_F(NestedRequestTest, NavigationsWithoutCommandGoOnAtAnyDepth)
{
    int next = 1;
    std::vector<bool> plain;
    m_host.m_whileMessageShown = [&] {
        // Requests 1 to MAX_DEPTH - 1 each open a box; in the deepest one next equals MAX_DEPTH
        // and the plain page is asked for, exactly once.
        if (next < static_cast<int>(CRequestNesting::MAX_DEPTH))
            EXPECT_TRUE(Run(Missing(next++)));
        else
            plain.push_back(Run(wxS("file:///b/next.htm")));
    };
    EXPECT_TRUE(Run(Missing(0)));
    EXPECT_EQ(plain, std::vector<bool>({false}));
    EXPECT_EQ(m_listener.m_log.back(), "selected none file:///b/next.htm");
}

} // namespace
