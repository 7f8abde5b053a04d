/*
 * Checks that a name and a folder flag are turned into a type number, from which content type and
 * description are then read. No files are created, so the name alone has to be enough.
 */
#include "explorer/CFileTypes.h"

#include <gtest/gtest.h>

using namespace Quire::Viewer;

TEST(FileTypesTest, TypesComeFromTheDesktopsTableByName)
{
    // (name, folder, content type, description in the C locale)
    const struct {
        const char* name;
        // The flag outweighs the name: notes.txt as a folder is no text document.
        bool folder;
        const char* contentType;
        const char* description;
    } cases[] = {
        {"docs", true, "inode/directory", "folder"},
        {"notes.txt", true, "inode/directory", "folder"},
        {"notes.txt", false, "text/plain", "plain text document"},
        {"guide one.PDF", false, "application/pdf", "PDF document"},
        {"scores.csv", false, "text/csv", "CSV document"},
        {"Makefile", false, "text/x-makefile", "Makefile build file"},
        {"data.zzqq", false, "application/octet-stream", "unknown"},
    };
    // One object serves all rows, so numbers handed out earlier must stay valid.
    CFileTypes types;
    for (const auto& c : cases) {
        const int type = types.TypeOf(wxString::FromUTF8(c.name), c.folder);
        EXPECT_EQ(types.GetContentType(type), c.contentType) << c.name;
        EXPECT_EQ(types.GetDescription(type), c.description) << c.name;
    }
}

TEST(FileTypesTest, EachTypeIsNumberedOnce)
{
    CFileTypes types;
    // The number stands for the type and not for the name, so two .txt files share it, as do two
    // folders.
    const int text = types.TypeOf(wxS("a.txt"), false);
    EXPECT_EQ(types.TypeOf(wxS("b.txt"), false), text);
    EXPECT_NE(types.TypeOf(wxS("a.pdf"), false), text);
    EXPECT_EQ(types.TypeOf(wxS("x"), true), types.TypeOf(wxS("y"), true));
    EXPECT_NE(types.TypeOf(wxS("x"), true), text);
}
