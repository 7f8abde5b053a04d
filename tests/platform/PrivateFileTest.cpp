/*
 * Writes files through `CPrivateFile::Write` into temporary folders and inspects the result by way
 * of the file system, not through the class under test. A successful write has to leave exactly
 * the given bytes under the given name, readable by the owner alone, and a refused one has to
 * leave no trace. The refusals run as one parameterized body over a table, where each row's
 * `prepare` builds the folder before the body lists it. Folders that a test makes itself get an
 * explicit mode first, because a mode that lets others write is one of the reasons for refusal.
 */
#include "platform/CPrivateFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <string>

using namespace Quire::Viewer;

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a content
// mismatch and not as an error.
std::string Read(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    // The iterator leaves out "." and ".." but lists hidden entries, so a leftover temporary file
    // under any name makes the set differ.
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

mode_t Mode(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    // Keeps the set-user-id, set-group-id and sticky bits beside the nine permission bits, so an
    // unexpected special bit fails the comparison too.
    return info.st_mode & 07777;
}

fs::path FsPath(const wxString& path)
{
    return fs::u8path(path.utf8_string());
}

TEST(PrivateFileTest, CreatesPrivateFoldersAndFile)
{
    const TempFolder root;
    const wxString folder = root.Path("cache/QuireStudio");

    // The length 5 is needed: built from the bare literal, the string would stop at the NUL and
    // hold only the 3 bytes before it.
    ASSERT_TRUE(CPrivateFile::Write(folder, wxS("temp.html"), std::string("a\r\n\0b", 5)));

    EXPECT_EQ(Read(FsPath(folder) / "temp.html"), std::string("a\r\n\0b", 5));
    EXPECT_EQ(Mode(FsPath(folder)), 0700u);
    // The parent "cache" did not exist either, so the same mode is asked of each folder created on
    // the way.
    EXPECT_EQ(Mode(FsPath(root.Path("cache"))), 0700u);
    EXPECT_EQ(Mode(FsPath(folder) / "temp.html"), 0600u);
    EXPECT_EQ(Names(FsPath(folder)), std::set<std::string>{"temp.html"});
}

TEST(PrivateFileTest, ReplacesTheEarlierFileWhole)
{
    const TempFolder root;
    const wxString folder = root.Path("QuireStudio");
    // Longer than the second text on purpose: writing 5 bytes over 10000 without truncation would
    // leave 9995 old ones behind.
    ASSERT_TRUE(CPrivateFile::Write(folder, wxS("temp.html"), std::string(10000, 'x')));

    ASSERT_TRUE(CPrivateFile::Write(folder, wxS("temp.html"), "short"));

    EXPECT_EQ(Read(FsPath(folder) / "temp.html"), "short");
    EXPECT_EQ(Names(FsPath(folder)), std::set<std::string>{"temp.html"});
}

TEST(PrivateFileTest, ReplacesALinkWithoutWritingThroughIt)
{
    const TempFolder root;
    root.MakeFolder("QuireStudio");
    // Fixes the mode whatever the umask gave, so that the link is the only unusual thing about
    // this folder.
    fs::permissions(FsPath(root.Path("QuireStudio")), fs::perms::owner_all, fs::perm_options::replace);
    root.MakeFile("elsewhere/victim.txt", "keep");
    fs::create_symlink(FsPath(root.Path("elsewhere/victim.txt")), FsPath(root.Path("QuireStudio/temp.html")));

    ASSERT_TRUE(CPrivateFile::Write(root.Path("QuireStudio"), wxS("temp.html"), "page"));

    EXPECT_FALSE(fs::is_symlink(FsPath(root.Path("QuireStudio/temp.html"))));
    EXPECT_EQ(Read(FsPath(root.Path("QuireStudio/temp.html"))), "page");
    EXPECT_EQ(Read(FsPath(root.Path("elsewhere/victim.txt"))), "keep");
}

TEST(PrivateFileTest, LeavesNothingWhenTheFileCannotTakeTheName)
{
    const TempFolder root;
    // A folder already holds the file's name, and a file cannot be put in the place of a folder.
    root.MakeFolder("QuireStudio/temp.html");
    fs::permissions(FsPath(root.Path("QuireStudio")), fs::perms::owner_all, fs::perm_options::replace);

    EXPECT_FALSE(CPrivateFile::Write(root.Path("QuireStudio"), wxS("temp.html"), "page"));

    // Only the blocking folder may be listed; a partly written file under another name would
    // appear here as well.
    EXPECT_EQ(Names(FsPath(root.Path("QuireStudio"))), std::set<std::string>{"temp.html"});
    EXPECT_TRUE(fs::is_directory(FsPath(root.Path("QuireStudio/temp.html"))));
}

struct RefusedCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Prepares `root` and gives the folder to write into.
    std::function<wxString(const TempFolder& root)> prepare;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
// object's raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

const RefusedCase REFUSED_CASES[] = {
    {"FolderIsAFile",
     [](const TempFolder& root) {
         root.MakeFile("QuireStudio", "not a folder");
         return root.Path("QuireStudio");
     }},
    {"FolderUnderAFile",
     [](const TempFolder& root) {
         root.MakeFile("cache", "not a folder");
         return root.Path("cache/QuireStudio");
     }},
    {"FolderIsALink",
     [](const TempFolder& root) {
         root.MakeFolder("real");
         // The target itself is acceptable, which leaves the link as the only reason to refuse.
         fs::permissions(FsPath(root.Path("real")), fs::perms::owner_all, fs::perm_options::replace);
         fs::create_directory_symlink(FsPath(root.Path("real")), FsPath(root.Path("QuireStudio")));
         return root.Path("QuireStudio");
     }},
    {"OthersMayWrite",
     [](const TempFolder& root) {
         root.MakeFolder("QuireStudio");
         fs::permissions(FsPath(root.Path("QuireStudio")), fs::perms::all, fs::perm_options::replace);
         return root.Path("QuireStudio");
     }},
    {"GroupMayWrite",
     [](const TempFolder& root) {
         root.MakeFolder("QuireStudio");
         fs::permissions(FsPath(root.Path("QuireStudio")), fs::perms::owner_all | fs::perms::group_write,
                         fs::perm_options::replace);
         return root.Path("QuireStudio");
     }},
    {"RelativeFolder", [](const TempFolder&) { return wxString(wxS("QuireStudio")); }},
    {"EmptyFolder", [](const TempFolder&) { return wxString(); }},
};

class RefusedFolderTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFolderTest, WritesNothing)
{
    const TempFolder root;
    const wxString folder = GetParam().prepare(root);
    // Taken after `prepare`, so it holds what the row created and only additions by `Write` can
    // change it.
    const std::set<std::string> before = Names(FsPath(root.Path()));

    EXPECT_FALSE(CPrivateFile::Write(folder, wxS("temp.html"), "page"));

    EXPECT_EQ(Names(FsPath(root.Path())), before);
    std::error_code error;
    // For the relative and empty rows this path is relative too, so the check looks in the working
    // directory, where such a write would have landed.
    EXPECT_FALSE(fs::exists(FsPath(folder) / "temp.html", error));
    // A link's target receives nothing either.
    if (fs::is_directory(FsPath(root.Path("real")))) {
        EXPECT_TRUE(fs::is_empty(FsPath(root.Path("real"))));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedFolderTest, testing::ValuesIn(REFUSED_CASES),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(PrivateFileOwnerTest, RefusesAFolderOfAnotherUser)
{
    // `chown` to another user needs privileges, so an ordinary user skips this test.
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a folder to another user";
    const TempFolder root;
    root.MakeFolder("QuireStudio");
    const fs::path folder = FsPath(root.Path("QuireStudio"));
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    // The superuser can write here whatever the owner and mode are, so the refusal below has to
    // come from a check of the owner and not from a failed system call.
    ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);

    EXPECT_FALSE(CPrivateFile::Write(root.Path("QuireStudio"), wxS("temp.html"), "page"));
    EXPECT_TRUE(fs::is_empty(folder));
}

} // namespace
