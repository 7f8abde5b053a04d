/*
 * Runs the built quire-book program as a separate process and judges it by its exit code, standard
 * output and standard error. RunQuireBook is the common path: it redirects both outputs to
 * temporary files, waits for the program and reads them back. One fixture makes a small page
 * folder for the explain command, whose answer is one JSON object on a line; the other makes a
 * book without faults for the check command, to which single tests add faults. The exit codes
 * tested are 0 for success, 1 for a book with breaks and 2 for bad usage.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child gets
// the test's environment.
extern char** environ;

namespace {

using nlohmann::json;

struct ProgramRun {
    // Stays -1 when the program could not be started and is also set when a signal ended it, so
    // neither can pass for an expected 0, 1 or 2.
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, without an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs quire-book with `args`, from `folder`, and collects what it printed.
ProgramRun RunQuireBook(const std::vector<std::string>& args, const std::string& folder)
{
    // The outputs get a folder of their own, so they never appear among the files of the book
    // under test. It must live until both files have been read.
    TempFolder outputs;
    const std::string out = outputs.Path("out").utf8_string();
    const std::string err = outputs.Path("err").utf8_string();

    // The child carries out these actions in the order they were added, before the program starts.
    // Files take the outputs instead of pipes, so a long output cannot fill a pipe and block the
    // child while the test waits for it.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Changes the folder of the child only; the test process stays where it is.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    // posix_spawn wants pointers to non-const char but does not change the strings. The pointers
    // lead into args, so the loop must take each argument by reference: a copy would be gone
    // before the program starts.
    std::vector<char*> argv{const_cast<char*>(QUIRE_BOOK_PROGRAM)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // The argument list has no count; the null pointer marks its end.
    argv.push_back(nullptr);

    ProgramRun run;
    pid_t pid = 0;
    // An error comes back as the return value, not through errno. The program is given by path and
    // not searched for in PATH.
    const int spawned = posix_spawn(&pid, QUIRE_BOOK_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Without a child there is no valid pid to wait for.
    if (spawned != 0)
        return run;
    int status = 0;
    // The outputs are complete only once the child has ended, so the wait comes before the
    // reading.
    waitpid(pid, &status, 0);
    // The exit status has a meaning only when the program ended by itself.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
}

// GoogleTest builds a new fixture for each test, so each one starts with a fresh folder. The
// folder data lies beside pages, not in it, to be reached through a parent step or as the current
// folder.
class QuireBookTest : public testing::Test {
protected:
    QuireBookTest()
    {
        m_book.MakeFolder("pages/docs");
        m_book.MakeFolder("data");
        m_book.MakeFile("pages/p1.htm");
    }

    // Runs explain from the book's root and returns the parsed answer. The checks are EXPECT
    // because ASSERT works only in functions returning void; output that is not JSON makes parse
    // throw, which GoogleTest reports as a failure.
    json Explain(const std::string& text, bool withFolderOption = true)
    {
        std::vector<std::string> args{"explain"};
        if (withFolderOption) {
            args.push_back("--page-folder");
            args.push_back(Pages());
        }
        args.push_back(text);
        const ProgramRun run = RunQuireBook(args, m_book.Path().utf8_string());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one object on one line";
        return json::parse(run.out);
    }

    std::string Pages() const { return m_book.Path("pages").utf8_string(); }
    // The folder path begins with a slash, so the address gets the three slashes of a local file.
    // The rest is added as it stands, so escapes such as %20 must already be in it.
    std::string PageUrl(const std::string& rest) const { return "file://" + Pages() + "/" + rest; }

    TempFolder m_book;
};

TEST_F(QuireBookTest, ExplainsARequestLink)
{
    const std::string text = PageUrl("p1.htm#app:link@docs/guide%20one.pdf#2");
    const json answer = Explain(text);
    // The JSON library reads a list of pairs that begin with a string as an object, and the two
    // plain strings under params as an array. Escapes stay in the record and the params but are
    // decoded in the path. The PDF is never created, so the command does not depend on its being
    // there.
    const json expected = {
        {"text", text},
        {"record", {{"URL", text}, {"CMD", "link"}, {"PARAMS", "docs/guide%20one.pdf#2"}}},
        {"params", {"docs/guide%20one.pdf", "2"}},
        {"path", Pages() + "/docs/guide one.pdf"},
        {"command", "shell-execute"},
    };
    EXPECT_EQ(answer, expected);
}

TEST_F(QuireBookTest, KeepsTheKeysInTheirOrder)
{
    // Compared as raw text because parsing would sort the keys and hide their order. The query
    // runs to the end of the address, marker included, and empty PARAMS give null params.
    const ProgramRun run = RunQuireBook({"explain", "--page-folder", "/b", "file:///b/p.htm?x=1#app:exit@"}, "/");
    EXPECT_EQ(run.out,
              R"({"text":"file:///b/p.htm?x=1#app:exit@","record":{"URL":"file:///b/p.htm?x=1#app:exit@",)"
              R"("QUERY":"x=1#app:exit@","CMD":"exit","PARAMS":""},"params":null,"path":"/b/","command":"exit"})"
              "\n");
}

TEST_F(QuireBookTest, ExplainsLinksWithoutMarkerAndWithQueries)
{
    json answer = Explain(PageUrl("manual.pdf"));
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(answer["record"], (json{{"URL", PageUrl("manual.pdf")}}));
    EXPECT_EQ(answer["params"], nullptr);
    EXPECT_EQ(answer["path"], Pages() + "/");
    EXPECT_EQ(answer["command"], "shell-execute");

    // The same PDF address with a query is no longer opened.
    answer = Explain(PageUrl("manual.pdf?page=2"));
    EXPECT_EQ(answer["record"], (json{{"URL", PageUrl("manual.pdf?page=2")}, {"QUERY", "page=2"}}));
    EXPECT_EQ(answer["command"], "none");

    answer = Explain(PageUrl("p2.html"));
    EXPECT_EQ(answer["command"], "none");
}

TEST_F(QuireBookTest, ExplainsFoldersParentStepsAndRefusals)
{
    // An existing folder as the parameter wins over the command, so exit@docs opens the folder,
    // and DOCS finds it while the path keeps the case as written. A trailing slash prevents that,
    // and an empty parameter does not count as a folder. A parent step leaves two slashes: ../data
    // from <book>/pages gives <book>//data. The path takes the first parameter, which is 0 for
    // ext_flash. Command names are case-sensitive, so EXIT gives none.
    const struct {
        std::string text;
        std::string path;
        std::string command;
    } cases[] = {
        {PageUrl("p1.htm#app:exit@docs"), Pages() + "/docs", "open-folder"},
        {PageUrl("p1.htm#app:exit@DOCS"), Pages() + "/DOCS", "open-folder"},
        {PageUrl("p1.htm#app:link@docs/"), Pages() + "/docs/", "shell-execute"},
        {PageUrl("p1.htm#app:link@../data"), m_book.Path().utf8_string() + "//data", "open-folder"},
        {PageUrl("p1.htm#app:link@../data/x%20y.pdf"), m_book.Path().utf8_string() + "//data/x y.pdf", "shell-execute"},
        {PageUrl("p1.htm#app:ext_flash@0#0#9#9#c#m.swf#false#false"), Pages() + "/0", "popup"},
        {PageUrl("p1.htm#app:update@"), Pages() + "/", "update"},
        {PageUrl("p1.htm#app:EXIT@"), Pages() + "/", "none"},
        {"http://example.com/p.htm#app:exit@", Pages() + "/", "refused"},
    };
    for (const auto& c : cases) {
        const json answer = Explain(c.text);
        EXPECT_EQ(answer["path"], c.path) << c.text;
        EXPECT_EQ(answer["command"], c.command) << c.text;
    }
}

TEST_F(QuireBookTest, PageFolderDefaultsToTheCurrentFolder)
{
    // The folder in the address does not matter here: data is found in the current folder, which
    // Explain sets to the book's root.
    const json answer = Explain("file:///elsewhere/p1.htm#app:link@data", false);
    EXPECT_EQ(answer["path"], m_book.Path().utf8_string() + "/data");
    EXPECT_EQ(answer["command"], "open-folder");
}

TEST_F(QuireBookTest, BytesThatAreNoTextStillGiveOneJsonLine)
{
    // A surrogate written as UTF-8, and a sequence past U+10FFFF: wx decodes
    // both into characters outside Unicode, which no JSON can carry.
    for (const std::string bytes : {"\xED\xAC\xAC", "\xF4\xB8\x90\xA8"}) {
        const json answer = Explain(PageUrl("p1.htm#app:link@") + bytes);
        EXPECT_EQ(answer["command"], "shell-execute");
        std::string replaced;
        // Each byte becomes one U+FFFD of its own, so the first text gives three and the second
        // four.
        for (size_t i = 0; i < bytes.size(); ++i)
            replaced += "\xEF\xBF\xBD";
        EXPECT_EQ(answer["text"], PageUrl("p1.htm#app:link@") + replaced);
    }
}

TEST_F(QuireBookTest, BadUsageExitsWithTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"explain"},
        {"explain", "a", "b"},
        {"explain", "--page-folder", "/b"},
        {"explain", "--page-folder", "/b", "x", "y"},
        {"describe", "x"},
    };
    for (const auto& args : cases) {
        const ProgramRun run = RunQuireBook(args, "/");
        EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
        // Searching backwards from position 0 can match only at the very start, so nothing may be
        // printed before the usage text.
        EXPECT_EQ(run.err.rfind("usage: quire-book explain", 0), 0u) << run.err;
    }
}

// A WAV file of a quarter second of silence, 8 kHz, 8-bit mono.
std::string SilentWav()
{
    const auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    };
    const auto u16 = [](unsigned v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    const std::string samples(2000, '\x80');
    // With 2000 samples the RIFF size is 2036 and the data size 2000.
    return "RIFF" + u32(36 + static_cast<std::uint32_t>(samples.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1)
           + u32(8000) + u32(8000) + u16(1) + u16(8) + "data" + u32(static_cast<std::uint32_t>(samples.size()))
           + samples;
}

// The book made here is sound: the page declares its charset, and the document and the sound it
// names both exist. Tests that need a fault add it on top.
class QuireBookCheckTest : public testing::Test {
protected:
    QuireBookCheckTest()
    {
        m_book.MakeFile("intro.htm", "<meta charset=\"utf-8\">\n<a href=\"#app:link@docs/a.pdf\">a</a>\n"
                                     "<embed src=\"sound/quiet.wav\">\n");
        m_book.MakeFile("docs/a.pdf", "%PDF");
        m_book.MakeFile("sound/quiet.wav", SilentWav());
    }

    // Puts the options between the command and the folder. The program runs from the root folder,
    // so the book is found through its argument alone.
    ProgramRun Check(const std::vector<std::string>& options)
    {
        std::vector<std::string> args{"check"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(m_book.Path().utf8_string());
        return RunQuireBook(args, "/");
    }

    TempFolder m_book;
};

TEST_F(QuireBookCheckTest, ASoundBookExitsWithZero)
{
    const ProgramRun run = Check({});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("start page: intro.htm"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Nothing in this book would break."), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "") << "no progress line off a terminal";
}

TEST_F(QuireBookCheckTest, FaultsExitWithOneAndAreNamedWithTheirPage)
{
    m_book.MakeFile("lesson.htm", "<p>\n<a href=\"#app:link@docs/b.pdf\">b</a>\n<embed src=\"sound/song.wma\">");
    // No decoder reads noise: GStreamer cannot tell what it is.
    m_book.MakeFile("sound/song.wma", std::string(4096, '\x5A'));
    const ProgramRun run = Check({"--all"});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("lesson.htm\n    breaks: line 2: the document or program it opens is not in the book: "
                           "#app:link@docs/b.pdf -> docs/b.pdf"),
              std::string::npos)
        << run.out;
    // The page name stands again directly above this finding, so each finding carries its own page
    // heading.
    EXPECT_NE(run.out.find("lesson.htm\n    breaks: line 3: this machine cannot play it"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Something in this book would not work."), std::string::npos);
}

TEST_F(QuireBookCheckTest, JsonFollowsTheSchema)
{
    m_book.MakeFile("lesson.htm", "<img src=\"gone.gif\">");
    const ProgramRun run = Check({"--json", "--no-media"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const json report = json::parse(run.out);
    std::vector<std::string> keys;
    // The parsed object hands out its keys in alphabetical order, so this shows which keys there
    // are, not the order they were printed in.
    for (const auto& item : report.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"book", "breaks", "counts", "findings", "movies", "schema"}));
    EXPECT_EQ(report["schema"], 1);
    EXPECT_EQ(report["breaks"], true);
    const json& book = report["book"];
    for (const char* key : {"folder", "name", "start_page", "code_page"})
        EXPECT_TRUE(book[key].is_string()) << key;
    // The parser gives this type to whole numbers without a minus sign, so a negative count or a
    // fraction would fail.
    for (const char* key : {"files", "pages", "pages_without_charset", "requests", "media_files"})
        EXPECT_TRUE(book[key].is_number_unsigned()) << key;
    EXPECT_TRUE(book["start_page_candidates"].is_array());
    EXPECT_TRUE(book["program"].is_null());
    EXPECT_TRUE(book["autorun"].is_null());
    EXPECT_EQ(book["truncated"], false);
    for (const char* category : {"book", "requests", "files", "movies", "media", "idioms"}) {
        EXPECT_TRUE(report["counts"][category]["breaks"].is_number_unsigned()) << category;
        EXPECT_TRUE(report["counts"][category]["notices"].is_number_unsigned()) << category;
    }
    EXPECT_EQ(report["counts"]["files"]["breaks"], 1);
    const json expected = {{"category", "files"},
                           {"severity", "breaks"},
                           {"kind", "missing-file"},
                           {"page", "lesson.htm"},
                           {"line", 1},
                           {"subject", "gone.gif"},
                           {"detail", "the file is not in the book, in any letter case"}};
    // The whole list is compared: the missing picture must be the only finding, so intro.htm may
    // add none.
    EXPECT_EQ(report["findings"], json::array({expected}));
    EXPECT_EQ(report["movies"], json::array());
}

TEST_F(QuireBookCheckTest, BadUsageExitsWithTwo)
{
    // In turn: no folder, an unknown option, two folders, and an option without its value.
    const std::vector<std::vector<std::string>> cases = {
        {"check"},
        {"check", "--colour", "/tmp"},
        {"check", "/tmp", "/usr"},
        {"check", "--encoding"},
    };
    for (const auto& args : cases) {
        const ProgramRun run = RunQuireBook(args, "/");
        EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(args);
        EXPECT_NE(run.err.find("quire-book check [--all]"), std::string::npos) << run.err;
    }
    // The usage is right here but the folder does not exist; that also exits with 2, not with the
    // 1 of a faulty book.
    const ProgramRun run = RunQuireBook({"check", m_book.Path("nothing here").utf8_string()}, "/");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("not a book"), std::string::npos) << run.err;
}

} // namespace
