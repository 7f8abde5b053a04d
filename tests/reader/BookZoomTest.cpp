#include "reader/CBookZoom.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

CBookZoom::CChoice Level(int percent)
{
    CBookZoom::CChoice choice;
    choice.m_bFit = false;
    choice.m_nPercent = percent;
    return choice;
}

const CBookZoom::CChoice FIT;

TEST(BookZoomTest, RemembersEachBookApart)
{
    TempFolder config;
    const CBookZoom zoom(config.Path());
    const wxString first = wxString::FromUTF8(u8"/media/책 #1");
    const wxString second = wxS("/media/Book");
    EXPECT_EQ(zoom.Load(first), FIT);
    ASSERT_TRUE(zoom.Save(first, Level(150)));
    ASSERT_TRUE(zoom.Save(second, Level(67)));
    EXPECT_EQ(CBookZoom(config.Path()).Load(first), Level(150));
    EXPECT_EQ(CBookZoom(config.Path()).Load(second), Level(67));
    // Folders differ in letter case on this file system.
    EXPECT_EQ(zoom.Load(wxS("/media/book")), FIT);
    ASSERT_TRUE(zoom.Save(first, Level(100)));
    EXPECT_EQ(zoom.Load(first), Level(100));
    ASSERT_TRUE(zoom.Save(second, FIT));
    EXPECT_EQ(zoom.Load(second), FIT);
    EXPECT_EQ(zoom.Load(first), Level(100));
}

TEST(BookZoomTest, FileIsPrivate)
{
    TempFolder config;
    ASSERT_TRUE(CBookZoom(config.Path()).Save(wxS("/b"), Level(200)));
    struct stat status {};
    ASSERT_EQ(stat(config.Path("quire-viewer/zoom.json").utf8_string().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(BookZoomTest, UnreadableEntriesGiveFittedPages)
{
    // (file content, what the book "/b" gets)
    const std::pair<std::string, CBookZoom::CChoice> cases[] = {
        {"not json", FIT},
        {"[150]", FIT},
        {"{\"/b\": \"150\"}", FIT},
        {"{\"/b\": 101}", FIT},
        {"{\"/b\": 175}", Level(175)},
        {"{\"/b\": \"fit\"}", FIT},
        // A level that earlier viewers kept stays the book's.
        {"{\"/b\": 100}", Level(100)},
    };
    for (const auto& [content, choice] : cases) {
        SCOPED_TRACE(content);
        TempFolder config;
        config.MakeFile("quire-viewer/zoom.json", content);
        EXPECT_EQ(CBookZoom(config.Path()).Load(wxS("/b")), choice);
    }
}

TEST(BookZoomTest, SaveReplacesAnUnreadableFile)
{
    TempFolder config;
    config.MakeFile("quire-viewer/zoom.json", "not json");
    chmod(config.Path("quire-viewer").utf8_string().c_str(), 0700);
    ASSERT_TRUE(CBookZoom(config.Path()).Save(wxS("/b"), Level(250)));
    EXPECT_EQ(CBookZoom(config.Path()).Load(wxS("/b")), Level(250));
}

} // namespace
