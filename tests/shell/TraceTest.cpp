/*
 * Checks that events are added to the end of a file as one JSON object per line, and that a path
 * that cannot be opened is reported.
 */
#include "shell/CTrace.h"
#include "support/TempFolder.h"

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
    // A line already in the file shows that Open appends instead of truncating.
    folder.MakeFile("trace.jsonl", "{\"event\":\"earlier\"}\n");

    CTrace& trace = CTrace::Instance();
    trace.Write({{"event", "lost"}}); // no file yet: nothing happens
    ASSERT_TRUE(trace.Open(path));
    // The line feed in the text must come out escaped, or one event would spread over two lines.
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
    // The folder "missing" was never made, so Open has nowhere to create the file.
    EXPECT_FALSE(trace.Open(folder.Path("missing/trace.jsonl")));
}

} // namespace
