// quire-book: tools for book authors, built from the viewer's own core.

#include "platform/CFileLookup.h"
#include "platform/FromCommandLine.h"
#include "tools/CBookCheck.h"
#include "tools/CLinkExplainer.h"
#include "tools/CMediaProbeGst.h"

#include <wx/init.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

const char USAGE[] = "usage: quire-book explain [--page-folder DIR] TEXT\n"
                     "       quire-book check [--all] [--json] [--encoding NAME] [--no-media] BOOK\n";

// Books with fewer pages are read before a progress line would help.
const std::size_t PROGRESS_PAGES = 200;

int Usage()
{
    // Wrong use exits with 2, apart from the 1 with which the check reports a book that would
    // break. Returning the code lets callers end with `return Usage()`.
    std::fputs(USAGE, stderr);
    return 2;
}

int Explain(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    std::error_code error;
    // The error_code overload does not throw; if the current folder cannot be read, the path is
    // empty and the command goes on.
    wxString pageFolder = Quire::Viewer::CFileLookup::FromFsPath(std::filesystem::current_path(error));
    int next = 2;
    if (std::strcmp(argv[next], "--page-folder") == 0) {
        // Program, command, option, folder and text make exactly five arguments.
        if (argc != 5)
            return Usage();
        pageFolder = Quire::Viewer::FromCommandLine(argv[3]);
        next = 4;
    }
    // Exactly one argument must remain as the text, so a link with blanks has to be quoted in the
    // shell.
    if (next != argc - 1)
        return Usage();

    const wxString text = Quire::Viewer::FromCommandLine(argv[next]);
    // The indent of -1 puts the object on one line. Bytes that are not valid UTF-8 are replaced,
    // where the default handler would throw.
    std::cout << CLinkExplainer::Explain(text, pageFolder)
                     .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << '\n';
    return 0;
}

// Exits 0 when nothing in the book would break, 1 when something would.
int Check(int argc, char** argv)
{
    bool all = false;
    bool json = false;
    bool media = true;
    wxString encoding;
    wxString book;
    // The option --encoding without a name after it, an unknown option and a second book all reach
    // the last branch and show the usage.
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--all") == 0)
            all = true;
        else if (std::strcmp(argv[i], "--json") == 0)
            json = true;
        else if (std::strcmp(argv[i], "--no-media") == 0)
            media = false;
        else if (std::strcmp(argv[i], "--encoding") == 0 && i + 1 < argc)
            encoding = Quire::Viewer::FromCommandLine(argv[++i]);
        else if (argv[i][0] != '-' && book.empty())
            book = Quire::Viewer::FromCommandLine(argv[i]);
        else
            return Usage();
    }
    if (book.empty())
        return Usage();

    // With --no-media the pointer stays null, and that is what the check receives. The probe is
    // declared before the check, which gets only a raw pointer, so it is destroyed after it.
    std::unique_ptr<IMediaProbe> probe;
    if (media)
        probe = std::make_unique<CMediaProbeGst>();
    const bool terminal = isatty(STDERR_FILENO) != 0;
    std::size_t shown = 0;
    const auto progress = [terminal, &shown](std::size_t done, std::size_t total) {
        // Prints at steps of a hundredth and at the end: with 1000 pages, every 10 pages or more.
        // Output that does not go to a terminal gets no progress lines.
        if (!terminal || total < PROGRESS_PAGES || (done != total && done < shown + total / 100))
            return;
        shown = done;
        // The carriage return writes over the previous count; only the last one ends the line.
        std::fprintf(stderr, "\rquire-book check: %zu of %zu pages read%s", done, total, done == total ? "\n" : "");
    };
    CBookCheck check(probe.get(), progress);
    CCheckReport report;
    std::string error;
    // A check that could not run exits with 2, so that a script can tell it from a book with
    // problems.
    if (!check.Run(book, encoding, report, error)) {
        std::fprintf(stderr, "quire-book check: %s\n", error.c_str());
        return 2;
    }
    if (json)
        std::cout << report.ToJson().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    else
        std::cout << report.ToText(all);
    return report.Breaks() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    // wxWidgets must be started before the commands use it, and this object keeps it running until
    // main returns.
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        std::fputs("quire-book: cannot initialise wxWidgets\n", stderr);
        return 1;
    }
    // Help that was asked for goes to standard output and exits with 0, whereas Usage writes to
    // standard error.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(USAGE, stdout);
        std::fputs("\nexplain  print, as one JSON object, what the viewer would do with the link\n"
                   "         TEXT shown from a page in DIR (default: the current folder)\n"
                   "check    read the book BOOK (a folder, its program, a CD's root) without\n"
                   "         showing it, and tell what in it would not work: the start page,\n"
                   "         requests, files, movies, sound and video, idioms of IE; exit 1\n"
                   "         when something would break. --all lists every finding, --json\n"
                   "         prints the report as JSON, --encoding reads pages that declare\n"
                   "         no charset in NAME, --no-media does not probe sound and video\n",
                   stdout);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "explain") == 0)
        return Explain(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "check") == 0)
        return Check(argc, argv);
    return Usage();
}
