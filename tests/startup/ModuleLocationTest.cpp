/*
 * Checks how a program path or a book argument becomes the two values that describe a book's
 * place, its module folder and its name. Program paths are split as text, with the current folder
 * and running program passed in, while book arguments are resolved against files made in a
 * TempFolder. For a folder, the name can come from autorun.inf, from its programs and their start
 * pages, or, when these settle nothing, from the folder itself.
 */
#include "startup/CModuleLocation.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(ModuleLocationTest, DerivesFolderAndBookNameFromTheProgramPath)
{
    // The folder keeps its trailing slash and is not normalized, so "./Reader.exe" gives
    // "/home/pupil/./". Of "my.book.exe" only the last ending goes, leaving "my.book".
    const struct {
        const char* token;
        const char* folder;
        const char* book;
    } cases[] = {
        {"/media/cdrom/Books/Math/Reader.exe", "/media/cdrom/Books/Math/", "Reader"},
        {"/opt/My Books/Reader.exe", "/opt/My Books/", "Reader"},
        {"/usr/bin/quire-viewer", "/usr/bin/", "quire-viewer"},
        {"/b/my.book.exe", "/b/", "my.book"},
        {"/b/.hidden", "/b/", ".hidden"},
        {"/Reader.exe", "/", "Reader"},
        // Relative paths are taken against the current folder.
        {"./Reader.exe", "/home/pupil/./", "Reader"},
        {"cd/Reader.exe", "/home/pupil/cd/", "Reader"},
        // A bare name stands for the running program.
        {"Reader.exe", "/usr/lib/quire/", "quire-viewer"},
    };
    for (const auto& c : cases) {
        const CModuleLocation location = CModuleLocation::FromProgramPath(
            wxString::FromUTF8(c.token), wxS("/home/pupil"), wxS("/usr/lib/quire/quire-viewer"));
        EXPECT_EQ(location.m_strModuleFolder, wxString::FromUTF8(c.folder)) << c.token;
        EXPECT_EQ(location.m_strBookName, wxString::FromUTF8(c.book)) << c.token;
    }
}

TEST(ModuleLocationTest, KnowsTheRunningProgram)
{
    const wxString self = CModuleLocation::SelfExecutable();
    EXPECT_TRUE(self.StartsWith(wxS("/"))) << self;
    // Tied to the name of this test binary, startup_tests.
    EXPECT_TRUE(self.EndsWith(wxS("/startup_tests"))) << self;
}

TEST(BookArgumentTest, AFileIsTheBooksOwnViewerProgram)
{
    TempFolder place;
    place.MakeFile("Math/Reader.exe");
    CModuleLocation location;
    // A relative book is looked up under the second parameter; the tests below pass full paths,
    // for which "/" serves.
    ASSERT_TRUE(CModuleLocation::FromBookArgument(wxS("Math/Reader.exe"), place.Path(), location));
    EXPECT_EQ(location.m_strModuleFolder, place.Path("Math") + wxS("/"));
    EXPECT_EQ(location.m_strBookName, wxS("Reader"));
}

TEST(BookArgumentTest, AFolderIsNamedAfterItsOneProgramElseItself)
{
    TempFolder place;
    place.MakeFile("One/Reader.EXE");
    // Not counted as a candidate, since the folder must still be named after Reader.EXE, whose
    // ending in capitals counts as .exe.
    place.MakeFile("One/ZODaziviDoviz.exe");
    place.MakeFile("Two/A.exe");
    place.MakeFile("Two/B.exe");
    // A folder, not a file, so it must not pass for the one program of "None".
    place.MakeFolder("None/sub.exe");
    const struct {
        const char* book;
        const char* name;
    } cases[] = {{"One", "Reader"}, {"One/", "Reader"}, {"Two", "Two"}, {"None", "None"}};
    for (const auto& c : cases) {
        CModuleLocation location;
        ASSERT_TRUE(CModuleLocation::FromBookArgument(place.Path(c.book), wxS("/"), location)) << c.book;
        EXPECT_EQ(location.m_strModuleFolder, place.Path(wxString(c.book).BeforeFirst('/').utf8_string()) + wxS("/"));
        EXPECT_EQ(location.m_strBookName, c.name) << c.book;
    }
    CModuleLocation location;
    // A path that does not exist gives no location at all, unlike a folder without programs, which
    // is named after itself.
    EXPECT_FALSE(CModuleLocation::FromBookArgument(place.Path("missing"), wxS("/"), location));
}

TEST(BookArgumentTest, ACdRootIsTheBookItsAutorunOrItsPagesName)
{
    // (files on the CD besides setup.exe and Reader.exe, module folder and book name expected)
    const struct {
        // Paths are relative to the folder CD. An empty text still makes a file, as a start page
        // only has to exist here.
        std::vector<std::pair<std::string, std::string>> files;
        // Appended to the CD's own path: empty means the root, and "Books/Math/" means that
        // autorun.inf's program lies deeper.
        const char* folder;
        const char* name;
    } cases[] = {
        // autorun.inf's program, whatever the letter case, with its parameters.
        {{{"AUTORUN.INF", "[AUTORUN]\r\nOPEN=reader.EXE /cd\r\n"}, {"Reader.htm", ""}}, "", "Reader"},
        {{{"autorun.inf", "[autorun]\nopen=Books\\Math\\Math.exe\n"}, {"Books/Math/Math.exe", "MZ"}},
         "Books/Math/",
         "Math"},
        // autorun.inf names the installer: it still names the book.
        {{{"autorun.inf", "[autorun]\nopen=setup.exe\n"}, {"Reader.htm", ""}}, "", "setup"},
        // Without autorun.inf (or with one that names nothing there), the one
        // program whose start page exists.
        {{{"Reader.htm", ""}}, "", "Reader"},
        {{{"reader/EBOOK.HTM", ""}}, "", "Reader"},
        {{{"autorun.inf", "[autorun]\nopen=Gone.exe\n"}, {"Reader.htm", ""}}, "", "Reader"},
        // Several or none with a start page: the folder, as before.
        {{{"Reader.htm", ""}, {"setup.htm", ""}}, "", "CD"},
        {{{"intro.htm", ""}}, "", "CD"},
        {{}, "", "CD"},
    };
    // Both programs are there in each case, so the added files decide. With Reader.htm alone only
    // Reader has a start page and gives the name; with setup.htm as well there are two candidates,
    // and the name falls back to "CD".
    for (const auto& c : cases) {
        TempFolder place;
        place.MakeFile("CD/setup.exe", "MZ");
        place.MakeFile("CD/Reader.exe", "MZ");
        std::string label;
        for (const auto& [name, text] : c.files) {
            place.MakeFile("CD/" + name, text);
            label += name + " ";
        }
        CModuleLocation location;
        ASSERT_TRUE(CModuleLocation::FromBookArgument(place.Path("CD"), wxS("/"), location)) << label;
        EXPECT_EQ(location.m_strModuleFolder, place.Path("CD") + wxS("/") + c.folder) << label;
        // For "OPEN=reader.EXE" the name is "Reader", spelled as on disk and not as in
        // autorun.inf.
        EXPECT_EQ(location.m_strBookName, c.name) << label;
    }
}

} // namespace
