// core_throughput: navigation texts per second through the core's parse and
// command selection, against a loop that only copies the same texts.
//
// usage: core_throughput [--count N] [--seconds S] [--breakdown]
// Prints one JSON object on stdout; --breakdown adds the rate of each group
// of texts, to find where the time goes.

#include "request/CRequest.h"
#include "request/CRequestParser.h"
#include "request/ECommandKind.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Quire::Viewer::CRequest;
using Quire::Viewer::CRequestParser;
using Quire::Viewer::ECommandKind;

namespace {

// Keeps the compiler from dropping work whose result nobody reads.
template <typename T>
void Keep(T& value)
{
    // The empty assembly emits no instruction, but it takes the address of the value and claims to
    // touch memory, so the compiler must assume the object is read here and has to build it in
    // full.
    asm volatile("" : : "g"(&value) : "memory");
}

// A small book on disk, so that the folder test reads real directories as it
// does in the viewer.
struct BookFolder {
    fs::path root;
    wxString pageFolder;

    BookFolder()
    {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/quire-bench-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        root = pattern;
        const fs::path pages = root / "book" / "pages";
        // Folders come before files because std::ofstream creates no missing parents. The folder
        // with the non-ASCII name has the same bytes as `korean` in MakeCorpus, so the links to it
        // name a real directory.
        for (const char* folder : {"book/pages/chapters", "book/pages/Movies", "book/pages/images",
                                   "book/pages/\xED\x95\x9C\xEA\xB8\x80 \xEC\x9E\x90\xEB\xA3\x8C", "book/docs",
                                   "book/setup", "book/Chapter Two"})
            fs::create_directories(root / fs::u8path(folder));
        for (const char* file :
             {"book/pages/p1.htm", "book/pages/p2.htm", "book/pages/search.htm", "book/docs/guide one.pdf",
              "book/setup/update.exe", "book/pages/Movies/intro.swf", "book/pages/chapters/c1.htm"})
            std::ofstream(root / fs::u8path(file)) << "x";
        // Only page0.htm to page39.htm exist, while MakeCorpus numbers its pages 0 to 999, so
        // about 4 in 100 of the "book page" texts name a file on disk.
        for (int i = 0; i < 40; ++i)
            std::ofstream(pages / ("page" + std::to_string(i) + ".htm")) << "x";
        pageFolder = wxString::FromUTF8(pages.u8string());
    }

    ~BookFolder()
    {
        // Taking an error code keeps a failed removal from throwing out of the destructor, which
        // would end the process.
        std::error_code error;
        fs::remove_all(root, error);
    }
};

// A mixed corpus, fixed by its seed: pages of the book, web addresses, every
// request link, queries, non-ASCII names, long texts and refused requests.
struct Corpus {
    std::vector<wxString> texts;
    std::vector<const char*> groups; // one per text, for --breakdown
};

// Each turn draws a number, then a kind from 0 to 99, records the label and builds the text. One
// generator feeds all choices, so a draw added or removed in a branch changes the texts after it.
Corpus MakeCorpus(const wxString& pageFolder, size_t count)
{
    std::mt19937 random(20240607);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const wxString page = wxS("file://") + pageFolder + wxS("/p1.htm");
    const wxString korean = wxString::FromUTF8("\xED\x95\x9C\xEA\xB8\x80 \xEC\x9E\x90\xEB\xA3\x8C");
    const wxString koreanFile = wxString::FromUTF8("\xEC\x84\xA4\xEB\xAA\x85\xEC\x84\x9C.hwp");

    // Each number is the upper limit, exclusive, of a draw from 0 to 99, so {24, "web address"}
    // takes 14 to 23, a tenth of the texts. The branches below repeat these limits to choose the
    // text, so a share has to be changed in both places or the labels go wrong. The last limit
    // must stay 100, or some draws would get no label and the two lists would drift apart.
    static const std::pair<int, const char*> GROUPS[] = {
        {14, "book page"},       {24, "web address"},    {32, "link command"},    {40, "flash command"},
        {43, "exit command"},    {47, "update command"}, {57, "folder"},          {67, "query"},
        {77, "non-ASCII"},       {82, "long"},           {88, "foreign request"}, {95, "document"},
        {100, "unknown command"}};
    Corpus corpus;
    corpus.texts.reserve(count);
    while (corpus.texts.size() < count) {
        const wxString n = wxString::Format(wxS("%d"), pick(1000));
        const int kind = pick(100);
        for (const auto& [limit, group] : GROUPS) {
            // A draw of 41 passes 14, 24, 32 and 40 and stops at 43, "exit command". Without the
            // break it would also get the later labels.
            if (kind < limit) {
                corpus.groups.push_back(group);
                break;
            }
        }
        wxString text;
        if (kind < 14)
            text = wxS("file://") + pageFolder + wxS("/page") + n
                   + (pick(2) ? wxString(wxS(".htm")) : wxS(".htm#section") + n);
        else if (kind < 24)
            text = wxString(pick(2) ? wxS("https://www.example.com/") : wxS("http://example.org/a/b/")) + wxS("page")
                   + n + wxS(".html");
        else if (kind < 32)
            text = page
                   + (pick(2) ? wxS("#app:link@../docs/guide%20one.pdf#") + n
                              : wxS("#app:link@http://www.example.com/") + n);
        else if (kind < 40)
            text = page + wxS("#app:ext_flash@Movies/intro.swf#640#480#Movie ") + n + wxS("#1");
        else if (kind < 43)
            text = page + wxS("#app:exit@");
        else if (kind < 47)
            text = page + wxS("#app:update@../setup/update.exe#") + n;
        else if (kind < 57) {
            // The draw below must match the number of names here. Some differ in case, hold
            // wildcards or an escaped space, or end in a backslash, and the last is a folder that
            // BookFolder does not create.
            static const wxString folders[] = {wxS("chapters"),         wxS("CHAPTERS"), wxS("chap*"),
                                               wxS("../Chapter%20Two"), wxS("../docs"),  wxS("Mov?es"),
                                               wxS("images\\"),         wxS("nowhere")};
            text = page + wxS("#app:link@") + folders[pick(8)];
        } else if (kind < 67)
            text = pick(2) ? wxS("file://") + pageFolder + wxS("/search.htm?q=term") + n + wxS("&page=2")
                           : wxS("http://www.example.com/cgi/find.asp?id=") + n;
        else if (kind < 77) {
            switch (pick(3)) {
            case 0: text = wxS("file://") + pageFolder + wxS("/") + korean + wxS("/") + n + wxS(".htm"); break;
            case 1: text = page + wxS("#app:link@") + korean; break;
            default: text = page + wxS("#app:link@") + korean + wxS("/") + koreanFile; break;
            }
        } else if (kind < 82) {
            // The filler is 1000 to 3999 copies of one letter. At 5 texts in 100 and about 2500
            // characters each, these add some 125 characters to the mean length that main prints.
            const wxString filler(wxUniChar('a' + pick(26)), 1000 + pick(3000));
            text = pick(2) ? page + wxS("#app:link@") + filler + wxS(".pdf")
                           : wxS("http://www.example.com/") + filler + wxS(".htm?x=") + n;
        } else if (kind < 88)
            text = wxS("http://evil.example.com/p") + n + wxS(".htm#app:exit@");
        else if (kind < 95)
            text = wxS("file://") + pageFolder + wxS("/../docs/guide") + n + wxS(".pdf");
        else
            text = page + wxS("#app:frobnicate@") + n;
        corpus.texts.push_back(text);
    }
    return corpus;
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Runs `pass` over the whole corpus until at least `minSeconds` have gone by;
// returns texts per second.
template <typename Pass>
double Rate(size_t count, double minSeconds, Pass pass)
{
    pass(); // warm caches and the allocator
    size_t done = 0;
    const auto start = std::chrono::steady_clock::now();
    double elapsed = 0;
    // The clock is read only between whole passes, so the mix of texts is never cut short, and at
    // least one pass is timed. With 100000 texts, 0.2 seconds a pass and a minimum of 0.5, three
    // passes run and the result is 300000 / 0.6, or 500000 a second.
    do {
        pass();
        done += count;
        elapsed = Seconds(std::chrono::steady_clock::now() - start);
    } while (elapsed < minSeconds);
    return static_cast<double>(done) / elapsed;
}

} // namespace

namespace {

// Parse and select for each text, counting the decisions.
void ParseAndSelect(const std::vector<wxString>& texts, const wxString& pageFolder,
                    std::map<ECommandKind, size_t>& kinds)
{
    for (const wxString& text : texts) {
        // Both objects are new for each text, so nothing carries over from the one before, and
        // their construction is part of the measured cost. SelectCommand gets only the page
        // folder, so Parse has to run first on the same parser.
        CRequest request;
        CRequestParser parser;
        parser.Parse(text, &request);
        ++kinds[parser.SelectCommand(pageFolder)];
    }
}

} // namespace

int main(int argc, char** argv)
{
    size_t count = 100000;
    double minSeconds = 0.5;
    bool breakdown = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--count") == 0 && i + 1 < argc)
            count = std::strtoul(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            minSeconds = std::strtod(argv[++i], nullptr);
        else if (std::strcmp(argv[i], "--breakdown") == 0)
            breakdown = true;
        else {
            std::fprintf(stderr, "usage: core_throughput [--count N] [--seconds S] [--breakdown]\n");
            return 2;
        }
    }

    const BookFolder book;
    const Corpus corpus = MakeCorpus(book.pageFolder, count);

    std::map<ECommandKind, size_t> kinds;
    const double coreRate = Rate(count, minSeconds, [&] {
        // Emptied on each pass, so the printed counts are those of one pass and add up to `count`,
        // however many passes the time allowed.
        kinds.clear();
        ParseAndSelect(corpus.texts, book.pageFolder, kinds);
    });
    const double copyRate = Rate(count, minSeconds, [&] {
        for (const wxString& text : corpus.texts) {
            wxString copy(text);
            // Without this the compiler could drop the unread copies, and the baseline would
            // measure an empty loop.
            Keep(copy);
        }
    });

    size_t characters = 0;
    for (const wxString& text : corpus.texts)
        characters += text.length();
    std::printf("{\"count\": %zu, \"mean_length\": %.1f, \"core_per_second\": %.0f, \"copy_per_second\": %.0f, "
                "\"kinds\": {",
                count, static_cast<double>(characters) / static_cast<double>(count), coreRate, copyRate);
    const char* separator = "";
    for (const auto& [kind, n] : kinds) {
        std::printf("%s\"%s\": %zu", separator, Quire::Viewer::CommandKindName(kind).utf8_string().c_str(), n);
        separator = ", ";
    }
    std::printf("}");
    if (breakdown) {
        // Texts are gathered by label, relying on texts[i] and groups[i] belonging together. The
        // map sorts the groups by name and leaves out those that drew no text.
        std::map<std::string, std::vector<wxString>> byGroup;
        for (size_t i = 0; i < corpus.texts.size(); ++i)
            byGroup[corpus.groups[i]].push_back(corpus.texts[i]);
        std::printf(", \"per_second_by_group\": {");
        separator = "";
        for (const auto& entry : byGroup) {
            const std::string& group = entry.first;
            const std::vector<wxString>& texts = entry.second;
            std::map<ECommandKind, size_t> groupKinds;
            // A quarter of the time for each group: with the default 0.5 seconds and all 13
            // groups, the timed passes take at least 13 x 0.125, or about 1.6 seconds.
            const double rate = Rate(texts.size(), minSeconds / 4,
                                     [&] { ParseAndSelect(texts, book.pageFolder, groupKinds); });
            std::printf("%s\"%s\": %.0f", separator, group.c_str(), rate);
            separator = ", ";
        }
        std::printf("}");
    }
    std::printf("}\n");
    return 0;
}
