/*
 * Builds small folder trees in a TempFolder and checks which places CExplorerPlaces::List offers
 * for them, in what order, and which one PlaceOf picks for a path. PlaceOf answers with an index
 * into the list it is given, so its expected numbers hold only for the order that List returned
 * just before.
 */
#include "explorer/CExplorerPlaces.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace Quire::Viewer {
namespace {

// Reduces the places to their paths, so that one comparison covers content, order and count.
std::vector<wxString> PathsOf(const std::vector<CExplorerPlaces::CPlace>& places)
{
    std::vector<wxString> paths;
    for (const auto& place : places)
        paths.push_back(place.m_strPath);
    return paths;
}

TEST(ExplorerPlacesTest, TheBookFirstThenHomeMediaAndTheComputer)
{
    TempFolder root;
    root.MakeFile("home/pupil/notes.txt", "");
    root.MakeFile("books/Math/intro.htm", "");
    root.MakeFile("media/pupil/CDROM/intro.htm", "");
    root.MakeFile("media/pupil/USB STICK/a.txt", "");
    root.MakeFile("mnt/.hidden-medium/a.txt", "");
    // The trailing slash has to be gone from the listed path, and the label is still the last
    // folder's name.
    const wxString book = root.Path("books/Math/");
    // The third argument names parents whose subfolders become places. The parent that does not
    // exist adds nothing, and neither does the dot folder under mnt.
    const auto places = CExplorerPlaces::List(book, root.Path("home/pupil"),
                                              {root.Path("media/pupil"), root.Path("gone"), root.Path("mnt")});
    EXPECT_EQ(PathsOf(places),
              (std::vector<wxString>{root.Path("books/Math"), root.Path("home/pupil"), root.Path("media/pupil/CDROM"),
                                     root.Path("media/pupil/USB STICK"), wxS("/")}));
    EXPECT_EQ(places.front().m_strLabel, wxS("Math"));
    EXPECT_EQ(places[2].m_strLabel, wxS("CDROM"));

    // A folder is found under the first place that holds it.
    EXPECT_EQ(CExplorerPlaces::PlaceOf(places, root.Path("books/Math/pages")), 0);
    EXPECT_EQ(CExplorerPlaces::PlaceOf(places, root.Path("books/Math")), 0);
    // "Mathematics" starts with the letters of "Math" but is not inside it, so a match must end at
    // a folder boundary. What is left is "/", at index 4.
    EXPECT_EQ(CExplorerPlaces::PlaceOf(places, root.Path("books/Mathematics")), 4);
    EXPECT_EQ(CExplorerPlaces::PlaceOf(places, root.Path("home/pupil/notes")), 1);
    EXPECT_EQ(CExplorerPlaces::PlaceOf(places, wxS("/etc")), 4);
}

TEST(ExplorerPlacesTest, EachPlaceOnceAndOnlyThoseThatExist)
{
    TempFolder root;
    root.MakeFile("home/pupil/book/intro.htm", "");
    // The book is the home folder itself; the home folder then is not repeated.
    const auto same = CExplorerPlaces::List(root.Path("home/pupil"), root.Path("home/pupil"), {});
    EXPECT_EQ(PathsOf(same), (std::vector<wxString>{root.Path("home/pupil"), wxS("/")}));
    const auto gone = CExplorerPlaces::List(root.Path("nothing"), root.Path("nobody"), {});
    EXPECT_EQ(PathsOf(gone), (std::vector<wxString>{wxS("/")}));
}

} // namespace
} // namespace Quire::Viewer
