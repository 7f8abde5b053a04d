/*
 * Tests the trace that writes one JSON object per line to a file. CTrace is a single shared
 * instance, so its state passes from test to test, and each test must leave it closed: the first
 * by Close, the others through a failed open or write.
 */
#include "support/TempFolder.h"
#include "trace/CTrace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string Contents(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TraceTest, AppendsOneObjectPerLine)
{
    TempFolder folder;
    const wxString path = folder.Path("trace.jsonl");
    // This line must survive, which shows that opening appends.
    folder.MakeFile("trace.jsonl", "{\"event\":\"earlier\"}\n");

    CTrace& trace = CTrace::Instance();
    trace.Write({{"event", "lost"}}); // no file yet: nothing happens
    ASSERT_TRUE(trace.Open(path));
    // Keys come out in the order given here. The newline in the text is escaped, so the object
    // stays on one line, while the Korean letters are written as plain UTF-8.
    trace.Write({{"event", "request"},
                 {"text", TraceText(wxString::FromUTF8(u8"p.htm#app:link@문제은행\n"))},
                 {"command", "none"}});
    trace.Write({{"event", "exit"}, {"code", 0}});
    // Written at once: readable before the trace is closed.
    EXPECT_EQ(
        Contents(path),
        "{\"event\":\"earlier\"}\n"
        "{\"event\":\"request\",\"text\":\"p.htm#app:link@\xEB\xAC\xB8\xEC\xA0\x9C\xEC\x9D\x80\xED\x96\x89\\n\",\"command\":\"none\"}\n"
        "{\"event\":\"exit\",\"code\":0}\n");
    trace.Close();
}

TEST(TraceTest, AFileThatCannotBeOpenedGivesTheSystemsReason)
{
    TempFolder folder;
    folder.MakeFolder("folder");
    // The reasons are the system's own English error texts.
    const struct {
        const char* relative;
        const char* reason;
    } cases[] = {
        {"missing/trace.jsonl", "No such file or directory"},
        {"folder", "Is a directory"},
    };
    for (const auto& c : cases) {
        const wxString path = folder.Path(c.relative);
        EXPECT_FALSE(CTrace::Instance().Open(path)) << c.relative;
        EXPECT_EQ(CTrace::Instance().Failure(), "cannot write the trace to " + path.utf8_string() + ": " + c.reason);
        EXPECT_FALSE(CTrace::Instance().IsOpen());
    }
}

TEST(TraceTest, AWriteTheSystemRefusesEndsTheTraceWithItsReason)
{
    // Every write to /dev/full fails as on a full disk.
    CTrace& trace = CTrace::Instance();
    // Opening succeeds; the failure comes only with the first write.
    ASSERT_TRUE(trace.Open(wxS("/dev/full")));
    testing::internal::CaptureStderr();
    trace.Write({{"event", "start"}});
    trace.Write({{"event", "exit"}, {"code", 0}});
    // The message appears once for two writes: the first failure closes the trace, and the second
    // write does nothing.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quire-viewer: cannot write the trace to /dev/full: No space left on device\n");
    EXPECT_FALSE(trace.IsOpen());
}

} // namespace
