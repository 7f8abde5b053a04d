/*
 * Runs the open-folder command on request links and checks which folder the fake host was asked to
 * show. The link passes through the real parser, and the command resolves its first parameter
 * against the page folder, which has to be set on the host beforehand.
 */
#include "commands/COpenFolderCommand.h"
#include "request/CRequest.h"
#include "request/CRequestParser.h"
#include "support/FakeViewerHost.h"

#include <gtest/gtest.h>

using namespace Quire::Viewer;

namespace {

void RunRequest(FakeViewerHost& host, const wxString& text)
{
    CRequest request;
    CRequestParser().Parse(text, &request);
    COpenFolderCommand(host).Execute(&request);
}

} // namespace

TEST(OpenFolderCommandTest, ShowsTheFirstParameterResolvedAgainstThePageFolder)
{
    // Each ".." takes away one folder name but leaves the separator before it, so /book/pages with
    // ../data joins /book/ and /data into /book//data.
    const struct {
        const char* link;
        const char* folder;
    } cases[] = {
        {"#app:link@attachments", "/book/pages/attachments"},
        {"#app:link@my%20files", "/book/pages/my files"},
        {"#app:link@docs\\sub", "/book/pages/docs/sub"},
        {"#app:link@docs#more#params", "/book/pages/docs"},
        {"#app:exit@docs", "/book/pages/docs"},
        {"#app:link@../data", "/book//data"},
        {"#app:link@../../top", "//top"},
        // The selection tested the folder before; the command does not again.
        {"#app:link@nowhere", "/book/pages/nowhere"},
    };
    for (const auto& c : cases) {
        FakeViewerHost host;
        host.m_pageFolder = wxS("/book/pages");
        RunRequest(host, wxS("file:///book/pages/p1.htm") + wxString::FromUTF8(c.link));
        // The assertion protects the index below; it also ends the test, so the cases after a
        // failing one do not run.
        ASSERT_EQ(host.m_folders.size(), 1u) << c.link;
        EXPECT_EQ(host.m_folders[0], wxString::FromUTF8(c.folder)) << c.link;
        EXPECT_TRUE(host.m_messages.empty()) << c.link;
        EXPECT_TRUE(host.m_opened.empty()) << c.link;
        EXPECT_TRUE(host.m_popups.empty()) << c.link;
        EXPECT_EQ(host.m_closeCount, 0) << c.link;
    }
}

TEST(OpenFolderCommandTest, TheFolderFollowsThePageOnDisplay)
{
    FakeViewerHost host;
    host.m_pageFolder = wxString::FromUTF8("/책/2장");
    RunRequest(host, wxString::FromUTF8("file:///책/2장/p.htm#app:link@자료"));
    ASSERT_EQ(host.m_folders.size(), 1u);
    EXPECT_EQ(host.m_folders[0], wxString::FromUTF8("/책/2장/자료"));
}
