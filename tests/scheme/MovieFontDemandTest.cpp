/*
 * Follows the decision whether a font is sent to a movie player: MoviesOf takes the movie paths
 * from the font's address, Wanted looks into those movies through CBookFiles, and NoFonts is the
 * movie that stands in for an unneeded font. Any doubt counts as wanted.
 */
#include "scheme/CMovieFontDemand.h"
#include "support/TempFolder.h"

#include "movie/CMovieSurvey.h"
#include "movie/SwfBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace SwfBuilder;

TEST(MovieFontDemandTest, ReadsTheMoviesOfTheQuery)
{
    const struct {
        // One layer of escaping comes off, so "%25ED" becomes "%ED". Empty values, values with a
        // broken escape such as "%ZZ", other keys and the "#" part add no movie.
        const char* uri;
        std::vector<wxString> movies;
    } cases[] = {
        {"quire-book:///v/fonts/sans.ttf", {}},
        {"quire-book:///v/fonts/sans.ttf?movie=%2Fbook%2Fa.swf", {"/book/a.swf"}},
        // The paths stay escaped, as the scheme resolves them.
        {"quire-book:///v/fonts/sans.ttf?movie=%2Fbook%2F%25ED%2595%259C.swf&x=1&movie=%2Fb.swf#top",
         {"/book/%ED%95%9C.swf", "/b.swf"}},
        {"quire-book:///v/fonts/sans.ttf?movie=&movie=%ZZ&film=%2Fa.swf", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMovieFontDemand::MoviesOf(wxString::FromUTF8(c.uri)), c.movies) << c.uri;
}

TEST(MovieFontDemandTest, TheFontGoesWhereAMovieMayDrawDeviceText)
{
    TempFolder place;
    // A text field in the desktop's fonts, and a movie of pictures only.
    place.MakeFile("book/Words.swf", Movie(6, Tag(37, U16(1) + std::string(3, '\0') + Str("answer"))));
    // A movie without a single tag, so it has no text to draw.
    place.MakeFile("book/pictures.swf", Movie(6, ""));
    place.MakeFile("book/notes.txt", "not a movie");
    CBookFiles files;
    files.AddRoot(place.Path("book"));
    const wxString book = place.Path("book");
    const struct {
        // One movie with device text is enough. Names are matched as for book files, so
        // "PICTURES.SWF" finds pictures.swf and is not taken for a missing movie.
        std::vector<wxString> movies;
        bool wanted;
    } cases[] = {
        {{book + "/pictures.swf"}, false},
        {{book + "/PICTURES.SWF", book + "/pictures.swf"}, false},
        {{book + "/pictures.swf", book + "/words.swf"}, true},
        // Where the scheme cannot tell, the font comes.
        {{}, true},
        {{book + "/missing.swf"}, true},
        {{book + "/notes.txt"}, true},
        {{place.Path("elsewhere.swf")}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMovieFontDemand::Wanted(files, c.movies), c.wanted)
            << (c.movies.empty() ? wxString("none") : c.movies.back());
}

TEST(MovieFontDemandTest, WhatStandsInForTheFontIsAMovieWithoutText)
{
    const CMovieSurvey survey = CMovieSurvey::Read(CMovieFontDemand::NoFonts());
    EXPECT_EQ(survey.m_strProblem, "");
    EXPECT_EQ(survey.m_nVersion, 8);
    EXPECT_FALSE(survey.m_bDeviceText);
}

} // namespace
