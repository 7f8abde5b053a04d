/*
 * Checks that a program path is split into a folder that keeps its trailing slash and a book name
 * without .exe, and that the running program can tell its own path.
 */
#include "shell/CModuleLocation.h"

#include <gtest/gtest.h>

namespace {

TEST(ModuleLocationTest, DerivesFolderAndBookNameFromTheProgramPath)
{
    // Only a final .exe is cut: "/b/my.book.exe" gives "my.book", and "/b/.hidden" keeps its whole
    // name. The folder is joined as text, so "./Reader.exe" yields "/home/pupil/./" with the dot
    // left in.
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
    // Holds only while the test binary is named shell_tests.
    EXPECT_TRUE(self.EndsWith(wxS("/shell_tests"))) << self;
}

} // namespace
