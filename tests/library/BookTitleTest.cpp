/*
 * Checks the order in which CBookTitle::Of falls back: the shown title unless blank, then the
 * label in autorun.inf, then the folder's name.
 */
#include "library/CBookTitle.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(BookTitleTest, TheTitleShownElseTheDiscsLabelElseTheFolderName)
{
    TempFolder root;
    // File name, section and key vary in case, and the label has blanks around it that must be
    // trimmed.
    root.MakeFile("labelled/AUTORUN.INF", "[AutoRun]\r\nopen=Reader.exe\r\nlabel = 수학 CD \r\n");
    root.MakeFile("unlabelled/autorun.inf", "[autorun]\r\nopen=Reader.exe\r\n");
    root.MakeFolder("plain");
    // (title shown, folder, the library's title)
    const struct {
        const char* shown;
        const char* folder;
        const char* title;
    } cases[] = {
        {"Chapter 1", "labelled", "Chapter 1"}, {"  ", "labelled", "수학 CD"}, {"", "labelled/", "수학 CD"},
        {"", "unlabelled", "unlabelled"},       {"", "plain", "plain"},        {"", "gone", "gone"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBookTitle::Of(wxString::FromUTF8(c.shown), root.Path(c.folder)), wxString::FromUTF8(c.title))
            << c.folder;
    // The root has no last folder name, so its path serves as the title.
    EXPECT_EQ(CBookTitle::Of(wxString(), wxS("/")), wxS("/"));
}

} // namespace
