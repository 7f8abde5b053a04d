/*
 * Checks the record of the place where a reader left a book: which addresses may be kept, whether
 * a window shows a given place, and how a place is read from a JSON answer, saved, loaded and
 * turned into a restore script. The tests fill the public fields directly and then call the
 * operation under test. Frames are told apart by their position in m_frames, so an entry whose
 * address is dropped keeps its slot.
 */
#include "reader/CReadingPlace.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadingPlaceTest, OnlyTheBooksOwnPagesAreKept)
{
    const wxString book = wxS("/media/cd");
    const wxString temp = wxS("/home/reader/.cache/quire-viewer/temp.html");
    // (address, whether it is a page of the book to return to)
    const struct {
        const char* url;
        bool kept;
    } cases[] = {
        {"quire-book:///media/cd/intro.htm", true},
        {"quire-book:///media/cd/Data/Chapter%207.HTML", true},
        {"quire-book:///media/cd/Data/page.htm#part2", true},
        {"quire-book:///media/cd/page.htm#app:link@doc/a.pdf", false},
        {"quire-book:///media/cd/movie.swf", false},
        {"quire-book:///media/cdrom/intro.htm", false},
        {"quire-book:///media/cd/../other/intro.htm", false},
        {"quire-book:///home/reader/.cache/quire-viewer/temp.html", false},
        {"file:///media/cd/intro.htm", false},
        {"http://example.com/media/cd/intro.htm", false},
        {"about:blank", false},
        {"", false},
    };
    // The refused rows sit close to the accepted ones. "/media/cdrom" begins with "/media/cd", so
    // a plain prefix comparison would take it for the book, and the ".." row starts inside the
    // book but ends outside it. A plain fragment such as "#part2" is kept, while one that carries
    // an app request is not, and "Chapter%207.HTML" shows that the extension counts in capitals
    // too.
    for (const auto& c : cases)
        EXPECT_EQ(CReadingPlace::IsBookPage(wxString::FromUTF8(c.url), book, temp), c.kept) << c.url;

    CReadingPlace place;
    place.m_frames = {{wxS("quire-book:///media/cd/menu.htm"), 0, 10},
                      {wxS("http://example.com/ad.htm"), 0, 5},
                      {wxS("quire-book:///media/cd/p3.htm"), 0, 400}};
    // The folder ends in a slash here and has none in the test above, so both spellings must work.
    // The middle frame loses its address and its scroll position of 5, but the list stays at three
    // entries: p3.htm is still at index 2 with its 400.
    place.KeepBookPagesOnly(book + wxS("/"), temp);
    ASSERT_EQ(place.m_frames.size(), 3u);
    EXPECT_EQ(place.m_frames[0].m_strUrl, wxS("quire-book:///media/cd/menu.htm"));
    EXPECT_TRUE(place.m_frames[1].m_strUrl.empty());
    EXPECT_EQ(place.m_frames[1].m_y, 0);
    EXPECT_EQ(place.m_frames[2].m_y, 400);
}

TEST(ReadingPlaceTest, AFramesetLeftWithOtherPagesInItsFramesIsNotTheOneShown)
{
    // The empty address is the form KeepBookPagesOnly gives a dropped frame. The 300 differs from
    // the 0 that the lambda below sets, so comparing positions would fail the first row.
    CReadingPlace left;
    left.m_strUrl = wxS("quire-book:///cd/intro.htm");
    left.m_frames = {{wxS(""), 0, 0}, {wxS("quire-book:///cd/lesson7.htm"), 0, 300}};
    const auto shown = [](const char* top, std::vector<const char*> frames) {
        CReadingPlace place;
        place.m_strUrl = wxString::FromUTF8(top);
        for (const char* frame : frames)
            place.m_frames.push_back({wxString::FromUTF8(frame), 0, 0});
        return place;
    };
    // (what the window shows, whether it shows the place left)
    const struct {
        CReadingPlace place;
        bool same;
    } cases[] = {
        // A frame the place leaves as the top page makes it may show anything;
        // scroll positions do not count.
        {shown("quire-book:///cd/intro.htm", {"quire-book:///cd/menu.htm", "quire-book:///cd/lesson7.htm"}), true},
        {shown("quire-book:///cd/intro.htm", {"quire-book:///cd/menu.htm", "quire-book:///cd/lesson1.htm"}), false},
        {shown("quire-book:///cd/intro.htm", {"quire-book:///cd/menu.htm"}), false},
        {shown("quire-book:///cd/other.htm", {"", "quire-book:///cd/lesson7.htm"}), false},
    };
    // The third row has one frame against two, so a different number of frames is already a
    // different place. The fourth has a matching lesson frame under another top page, which is not
    // enough either.
    for (const auto& c : cases)
        EXPECT_EQ(left.ShownIn(c.place), c.same) << c.place.m_strUrl << " " << c.place.m_frames.size();
}

TEST(ReadingPlaceTest, ReadsTheCaptureAndRefusesWhatIsNotOne)
{
    CReadingPlace place;
    ASSERT_TRUE(CReadingPlace::Capture(R"({"url": "quire-book:///b/p.htm", "title": "제 7장", "x": 0, "y": 1200,
                                           "frames": [{"url": "quire-book:///b/f.htm", "x": 1, "y": 2}]})",
                                       place));
    EXPECT_EQ(place.m_strUrl, wxS("quire-book:///b/p.htm"));
    EXPECT_EQ(place.m_strTitle, wxString::FromUTF8("제 7장"));
    EXPECT_EQ(place.m_y, 1200);
    ASSERT_EQ(place.m_frames.size(), 1u);
    EXPECT_EQ(place.m_frames[0].m_y, 2);
    // The empty text is no JSON at all, while null and a bare string are JSON but no object. The
    // objects fail in turn for a number as address, for absent frames, and for a frame without x
    // and y.
    for (const char* answer : {"", "null", "\"text\"", R"({"url": 1, "title": "", "x": 0, "y": 0, "frames": []})",
                               R"({"url": "u", "title": "", "x": 0, "y": 0})",
                               R"({"url": "u", "title": "", "x": 0, "y": 0, "frames": [{"url": "f"}]})"}) {
        // A refused answer must leave the output as it was, so a caller can pass in a place it
        // still needs.
        CReadingPlace untouched;
        untouched.m_strUrl = wxS("kept");
        EXPECT_FALSE(CReadingPlace::Capture(answer, untouched)) << answer;
        EXPECT_EQ(untouched.m_strUrl, wxS("kept")) << answer;
    }
}

TEST(ReadingPlaceTest, IsKeptPrivateAndReadBackWhole)
{
    TempFolder data;
    CReadingPlace place;
    place.m_strUrl = wxS("quire-book:///b/p.htm");
    place.m_strTitle = wxS("Chapter 7");
    place.m_y = 640;
    place.m_frames = {{wxS("quire-book:///b/f.htm"), 3, 4}};
    // The test makes no "book" folder itself, so Save has to cope with a folder that is not there
    // yet.
    ASSERT_TRUE(place.Save(data.Path("book"), wxS("place.json")));
    CReadingPlace read;
    ASSERT_TRUE(CReadingPlace::Load(data.Path("book/place.json"), read));
    // Comparing the JSON texts covers every field that ToJson writes, frames included, in one
    // step.
    EXPECT_EQ(read.ToJson(), place.ToJson());
    EXPECT_FALSE(CReadingPlace::Load(data.Path("gone.json"), read));
}

TEST(ReadingPlaceTest, TheRestoreScriptCarriesAddressesAsData)
{
    CReadingPlace place;
    place.m_x = 0;
    place.m_y = 300;
    // The C++ escapes produce plain double quotes in the address. The backslashes expected in the
    // raw string below are therefore those added by the JSON writer; the single quote passes
    // unchanged.
    place.m_frames = {{wxS("quire-book:///b/it's \"x\"</script>.htm"), 0, 9}};
    const std::string script = place.RestoreScript().utf8_string();
    // The search text has no space after the colon, so it relies on the JSON being written in
    // compact form.
    EXPECT_NE(script.find(R"("y":300)"), std::string::npos) << script;
    // The name stays inside one JSON string: its quotes are escaped.
    EXPECT_NE(script.find(R"("url":"quire-book:///b/it's \"x\"</script>.htm")"), std::string::npos) << script;
}

} // namespace
