/*
 * Checks how the command line and a trace name from the environment become a CViewerOptions. Parse
 * works on a plain list of arguments, so each table row is one command line with the action and
 * values it must give. The action is compared in every row, the other fields only where the action
 * makes them meaningful.
 */
#include "startup/CViewerOptions.h"

#include <gtest/gtest.h>

namespace {

using Action = CViewerOptions::EAction;

TEST(ViewerOptionsTest, ReadsBookTraceAndEncoding)
{
    const struct {
        std::vector<std::string> args;
        // Null stands for a variable that is not set. A value here is only a default: with
        // "env.jsonl" and "--trace arg.jsonl" the argument wins.
        const char* environmentTrace;
        Action action;
        const char* book;
        const char* trace;
        const char* encoding;
    } cases[] = {
        {{}, nullptr, Action::Run, "", "", ""},
        {{"/media/cdrom/Reader.exe"}, nullptr, Action::Run, "/media/cdrom/Reader.exe", "", ""},
        {{"--trace", "t.jsonl", "book"}, nullptr, Action::Run, "book", "t.jsonl", ""},
        {{"book", "--trace=t.jsonl", "--encoding", "CP949"}, nullptr, Action::Run, "book", "t.jsonl", "CP949"},
        {{}, "env.jsonl", Action::Run, "", "env.jsonl", ""},
        {{"--trace", "arg.jsonl"}, "env.jsonl", Action::Run, "", "arg.jsonl", ""},
        {{"--", "--odd-folder"}, nullptr, Action::Run, "--odd-folder", "", ""},
        {{"book", "--help"}, nullptr, Action::Help, "", "", ""},
        {{"-V"}, nullptr, Action::Version, "", "", ""},
        {{"--trace"}, nullptr, Action::UsageError, "", "", ""},
        {{"--trace="}, nullptr, Action::UsageError, "", "", ""},
        {{"--colour"}, nullptr, Action::UsageError, "", "", ""},
        {{"-x"}, nullptr, Action::UsageError, "", "", ""},
        {{"a", "b"}, nullptr, Action::UsageError, "", "", ""},
        {{"--forget", "book"}, nullptr, Action::Forget, "book", "", ""},
        {{"book", "--forget"}, nullptr, Action::Forget, "book", "", ""},
        {{"--forget"}, nullptr, Action::UsageError, "", "", ""},
        {{"--", "--forget"}, nullptr, Action::Run, "--forget", "", ""},
    };
    // A value may follow its option as the next argument or after "=", but a missing or empty one
    // is a usage error, and so is a second book. "--" ends the options, so "--forget" behind it is
    // the name of a book.
    for (const auto& c : cases) {
        const CViewerOptions options = CViewerOptions::Parse(c.args, c.environmentTrace);
        const std::string label = testing::PrintToString(c.args);
        EXPECT_EQ(options.m_action, c.action) << label;
        // For help, version and usage errors the last three columns are mere fillers. The row
        // "book --help" lists an empty book without claiming that m_strBook is empty.
        if (c.action != Action::Run && c.action != Action::Forget)
            continue;
        EXPECT_EQ(options.m_strBook, c.book) << label;
        EXPECT_EQ(options.m_strTrace, c.trace) << label;
        EXPECT_EQ(options.m_strEncoding, c.encoding) << label;
    }
}

TEST(ViewerOptionsTest, TheLibraryOpensNoBook)
{
    // (arguments, the action, whether the library is asked for)
    const struct {
        std::vector<std::string> args;
        Action action;
        bool library;
    } cases[] = {
        {{"--library"}, Action::Run, true},
        {{"--trace", "t.jsonl", "--library"}, Action::Run, true},
        {{"--library", "book"}, Action::UsageError, true},
        {{"--library", "--forget", "book"}, Action::UsageError, true},
        {{"--", "--library"}, Action::Run, false},
        {{"book"}, Action::Run, false},
    };
    // "--library" excludes a book, with or without "--forget". After "--" the same word names a
    // book and leaves the flag off.
    for (const auto& c : cases) {
        const CViewerOptions options = CViewerOptions::Parse(c.args, nullptr);
        EXPECT_EQ(options.m_action, c.action) << testing::PrintToString(c.args);
        // After a usage error m_bLibrary is not compared, so the true in those two rows only
        // records what the arguments asked for.
        if (c.action == Action::Run) {
            EXPECT_EQ(options.m_bLibrary, c.library) << testing::PrintToString(c.args);
        }
    }
}

} // namespace
