/*
 * Reads one registry value from `quire-viewer/registry.ini` files below the folders in
 * XDG_CONFIG_DIRS. The fixture points that variable at two subfolders of a temporary folder, and
 * the tests write file contents there and ask for the same key and value throughout. Several tests
 * rewrite a file between calls, so a result must not be carried over from one call to the next.
 */
#include "platform/ReadRegString.h"
#include "platform/CFileLookup.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Quire::Viewer;

namespace {

const wxString KEY = wxS("SOFTWARE\\Marovant\\Lectorium\\Praxa");
const wxString VALUE = wxS("Run Path");
// The header joins the root's full name and the key with a backslash; a file needs this exact
// path, in any letter case, for its values to count.
const std::string SECTION = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Marovant\\Lectorium\\Praxa]\n";

// Configuration folders "first" and "second", searched in that order.
class ReadRegStringTest : public testing::Test {
protected:
    void Write(const std::string& folder, const std::string& content) const
    {
        // The loops call this again for the same folder and rely on the new content replacing the
        // old.
        m_config.MakeFile(folder + "/quire-viewer/registry.ini", content);
    }

    bool Read(wxString& text) const { return ReadRegString(ERegistryRoot::LocalMachine, KEY, VALUE, text); }

    // Has to be declared before `m_dirs`, whose initializer takes both folder paths from it.
    TempFolder m_config;
    ScopedEnvironment m_dirs{"XDG_CONFIG_DIRS",
                             (m_config.Path("first") + wxS(":") + m_config.Path("second")).utf8_string()};
};

TEST_F(ReadRegStringTest, ReadsTheValueOfTheKeysSection)
{
    // Blanks around the name and the text are dropped, those inside are kept. The last row sits
    // exactly on the limit: 1024 bytes are still read, while the next test has 1025 fail.
    const struct {
        const char* name;
        std::string content;
        std::string text;
    } cases[] = {
        {"plain", SECTION + "Run Path=/opt/quiz\n", "/opt/quiz"},
        {"blanks around name and text", SECTION + "  Run Path \t=  /opt/quiz/ \r\n", "/opt/quiz/"},
        {"blanks inside the text", SECTION + "Run Path=/opt/문제 은행\n", "/opt/문제 은행"},
        {"letter case of names", "[hkey_local_machine\\software\\marovant\\lectorium\\praxa]\nrun path=/q\n", "/q"},
        {"empty text", SECTION + "Run Path=\n", ""},
        {"byte order mark and comments", "\xEF\xBB\xBF; registry\n# of the tests\n" + SECTION + "Run Path=/q\n", "/q"},
        {"first entry of several", SECTION + "Run Path=/first\nRun Path=/second\n", "/first"},
        {"among other sections",
         "[Other]\nRun Path=/other\n" + SECTION + "Other=1\nRun Path=/q\n[Next]\nRun Path=/next\n", "/q"},
        {"a value of 1024 bytes", SECTION + "Run Path=" + std::string(1024, 'x') + "\n", std::string(1024, 'x')},
    };
    for (const auto& c : cases) {
        Write("first", c.content);
        // A non-empty start value shows that the "empty text" row really clears the variable and
        // does not just leave it alone.
        wxString text = wxS("stale");
        EXPECT_TRUE(Read(text)) << c.name;
        EXPECT_EQ(text, wxString::FromUTF8(c.text)) << c.name;
    }
}

TEST_F(ReadRegStringTest, FailsWithEmptyTextWhenTheValueCannotBeRead)
{
    // The limit counts bytes, not characters: 1023 times "x" and one 3-byte character make 1024
    // characters but more than 1024 bytes. The bytes C0 and FF occur in no valid UTF-8 text.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"no section", "Run Path=/q\n"},
        {"other section", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Marovant\\Lectorium]\nRun Path=/q\n"},
        {"section of another root", "[HKEY_CURRENT_USER\\SOFTWARE\\Marovant\\Lectorium\\Praxa]\nRun Path=/q\n"},
        {"value in a later section", SECTION + "[Other]\nRun Path=/q\n"},
        {"no value", SECTION + "Run=/q\nPath=/q\n"},
        {"no equals sign", SECTION + "Run Path /q\n"},
        {"a value of 1025 bytes", SECTION + "Run Path=" + std::string(1025, 'x') + "\n"},
        {"a value of 1025 bytes in 3-byte characters", SECTION + "Run Path=" + std::string(1023, 'x') + "문\n"},
        {"text that is not UTF-8", SECTION + "Run Path=/\xC0\xFF\n"},
    };
    for (const auto& c : cases) {
        Write("first", c.content);
        wxString text = wxS("stale");
        EXPECT_FALSE(Read(text)) << c.name;
        EXPECT_EQ(text, wxString()) << c.name;
    }
}

TEST_F(ReadRegStringTest, FailsWithoutAnyFile)
{
    wxString text = wxS("stale");
    EXPECT_FALSE(Read(text));
    EXPECT_EQ(text, wxString());
}

TEST_F(ReadRegStringTest, TheFirstFolderWhoseFileHoldsTheValueWins)
{
    // This file stays in place to the end of the test, so each later step changes only what the
    // first folder offers.
    Write("second", SECTION + "Run Path=/from-second\n");
    wxString text;
    ASSERT_TRUE(Read(text)) << "the first folder has no file";
    EXPECT_EQ(text, wxS("/from-second"));

    Write("first", SECTION + "Other=/x\n");
    ASSERT_TRUE(Read(text)) << "the first folder's file lacks the value";
    EXPECT_EQ(text, wxS("/from-second"));

    Write("first", SECTION + "Run Path=/from-first\n");
    ASSERT_TRUE(Read(text));
    EXPECT_EQ(text, wxS("/from-first"));

    // An entry that is found but unusable ends the search, although the second folder still holds
    // a good one.
    Write("first", SECTION + "Run Path=" + std::string(1025, 'x') + "\n");
    EXPECT_FALSE(Read(text)) << "a value too long is not passed over for a later one";
}

TEST_F(ReadRegStringTest, IgnoresRelativeAndEmptyFolderEntries)
{
    // From the configuration folder, the relative entry "first" would name a file.
    Write("first", SECTION + "Run Path=/relative\n");
    Write("second", SECTION + "Run Path=/absolute\n");
    // Three entries: the relative "first", an empty one between the colons, and the absolute path,
    // the only one that may be used.
    const ScopedEnvironment dirs("XDG_CONFIG_DIRS", "first::" + m_config.Path("second").utf8_string());
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(CFileLookup::ToFsPath(m_config.Path()));
    wxString text;
    const bool read = Read(text);
    // The working directory belongs to the whole process, so it is put back before the assertion,
    // which would leave the test at once on failure.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(read);
    EXPECT_EQ(text, wxS("/absolute"));
}

} // namespace
