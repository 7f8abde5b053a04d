/*
 * Checks how the program is read from the open entry of a CD's autorun.inf. The first test parses
 * the command alone; the second runs the whole search in a folder laid out like a CD. Names match
 * in any letter case, but the path returned is spelled as on disk.
 */
#include "startup/CAutorunFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(AutorunFileTest, TheProgramOfACommandLeavesItsParametersOut)
{
    // Without quotes the program ends at the first space or tab; inside them spaces belong to the
    // name, and a missing closing quote takes the rest. A leading backslash is dropped, so the
    // result stays relative to the CD.
    const struct {
        const char* command;
        const char* program;
    } cases[] = {
        {"Reader.exe", "Reader.exe"},
        {"  Reader.exe  ", "Reader.exe"},
        {"Reader.exe /cd /lang:ko", "Reader.exe"},
        {"Reader.exe\t-autorun", "Reader.exe"},
        {"Book\\Reader.exe", "Book/Reader.exe"},
        {"\\Book\\Reader.exe", "Book/Reader.exe"},
        {"\"My Book\\Reader.exe\" /cd", "My Book/Reader.exe"},
        {"\"Reader.exe", "Reader.exe"},
        {"", ""},
        {"\"\"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAutorunFile::ProgramOfCommand(wxString::FromUTF8(c.command)), wxString::FromUTF8(c.program))
            << c.command;
}

TEST(AutorunFileTest, FindsTheProgramThatOpenNamesWhateverTheLetterCase)
{
    // (autorun file name, its text, program expected relative to the CD; empty: none)
    const struct {
        const char* fileName;
        const char* text;
        const char* program;
    } cases[] = {
        {"autorun.inf", "[autorun]\nopen=Reader.exe\nicon=Reader.ico\n", "Reader.exe"},
        {"AUTORUN.INF", "[AutoRun]\r\nOPEN=READER.EXE /cd\r\n", "Reader.exe"},
        {"Autorun.Inf", "\xEF\xBB\xBF[autorun]\nOpen = book\\viewer.EXE\n", "Book/Viewer.exe"},
        {"autorun.inf", "[autorun]\nopen=\"Book\\Viewer.exe\" /x\n", "Book/Viewer.exe"},
        // Only the [autorun] section counts, and only a program that is there.
        {"autorun.inf", "[other]\nopen=Reader.exe\n", ""},
        {"autorun.inf", "[autorun]\nopen=Missing.exe\n", ""},
        {"autorun.inf", "[autorun]\nopen=Book\n", ""},
        {"autorun.inf", "[autorun]\nicon=Reader.ico\n", ""},
        {"autorun.txt", "[autorun]\nopen=Reader.exe\n", ""},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps one row's autorun file from being found by the next.
        TempFolder cd;
        cd.MakeFile("Reader.exe", "MZ");
        cd.MakeFile("setup.exe", "MZ");
        // This also creates the folder Book, which "open=Book" must not accept as a program.
        cd.MakeFile("Book/Viewer.exe", "MZ");
        cd.MakeFile(c.fileName, c.text);
        // The marker shows that a failed search leaves the output parameter alone.
        wxString program = wxS("untouched");
        const bool found = CAutorunFile::FindOpenProgram(cd.Path(), program);
        EXPECT_EQ(found, *c.program != '\0') << c.text;
        EXPECT_EQ(program, found ? cd.Path(c.program) : wxString(wxS("untouched"))) << c.text;
    }
}

} // namespace
