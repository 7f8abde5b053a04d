/*
 * Saves and loads zoom percentages by book folder, which `CBookZoom` keeps in
 * `quire-viewer/zoom.json` below a configuration folder. Loading through a fresh object shows that
 * a level went through the file and not just through memory.
 */
#include "reader/CBookZoom.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(BookZoomTest, RemembersEachBookApart)
{
    TempFolder config;
    const CBookZoom zoom(config.Path());
    const wxString first = wxString::FromUTF8(u8"/media/책 #1");
    const wxString second = wxS("/media/Book");
    EXPECT_EQ(zoom.Load(first), 100);
    ASSERT_TRUE(zoom.Save(first, 150));
    ASSERT_TRUE(zoom.Save(second, 67));
    EXPECT_EQ(CBookZoom(config.Path()).Load(first), 150);
    EXPECT_EQ(CBookZoom(config.Path()).Load(second), 67);
    // Folders differ in letter case on this file system.
    EXPECT_EQ(zoom.Load(wxS("/media/book")), 100);
    // Saving the default has to override the earlier 150 and leave the other book's level alone.
    ASSERT_TRUE(zoom.Save(first, 100));
    EXPECT_EQ(zoom.Load(first), 100);
    EXPECT_EQ(zoom.Load(second), 67);
}

TEST(BookZoomTest, FileIsPrivate)
{
    TempFolder config;
    ASSERT_TRUE(CBookZoom(config.Path()).Save(wxS("/b"), 200));
    struct stat status {};
    ASSERT_EQ(stat(config.Path("quire-viewer/zoom.json").utf8_string().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(BookZoomTest, UnreadableEntriesGiveTheDefault)
{
    // (file content, what the book "/b" gets)
    const std::pair<std::string, int> cases[] = {
        {"not json", 100}, {"[150]", 100}, {"{\"/b\": \"150\"}", 100}, {"{\"/b\": 101}", 100}, {"{\"/b\": 175}", 175},
    };
    // Valid JSON is not enough: an array, a level given as text and the number 101 all fall back
    // to 100, while 175 is accepted.
    for (const auto& [content, level] : cases) {
        SCOPED_TRACE(content);
        TempFolder config;
        config.MakeFile("quire-viewer/zoom.json", content);
        EXPECT_EQ(CBookZoom(config.Path()).Load(wxS("/b")), level);
    }
}

TEST(BookZoomTest, SaveReplacesAnUnreadableFile)
{
    TempFolder config;
    config.MakeFile("quire-viewer/zoom.json", "not json");
    // Fixes the folder's mode so that the outcome of `Save` does not depend on the umask.
    chmod(config.Path("quire-viewer").utf8_string().c_str(), 0700);
    ASSERT_TRUE(CBookZoom(config.Path()).Save(wxS("/b"), 250));
    EXPECT_EQ(CBookZoom(config.Path()).Load(wxS("/b")), 250);
}

} // namespace
