/*
 * Turns the gathered findings into the check's two outputs, JSON and a readable summary, and works
 * out the verdict that both carry. ToJson and ToText read the same public data without changing
 * it, and count breaks and notices afresh for each category. Nothing therefore has to be kept in
 * step while findings are added, but the report should be complete before either is called.
 */
#include "tools/CCheckReport.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>

namespace {

using ECategory = CCheckReport::ECategory;

// Sets the order of the counts and of the summary's sections. A category missing here would still
// reach the JSON findings and the verdict, but neither the counts nor the summary.
const std::array<ECategory, 6> CATEGORIES = {ECategory::Book,  ECategory::Request, ECategory::File,
                                             ECategory::Movie, ECategory::Media,   ECategory::Idiom};
// Findings shown per category in the summary without --all.
const std::size_t FIRST_FINDINGS = 10;

// An absent value is written as null, so that a reader of the JSON need not treat "" as a special
// case.
nlohmann::ordered_json TextOrNull(const std::string& text)
{
    return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(text);
}

} // namespace

// One breaking finding is enough; notices alone, or no findings at all, give false.
bool CCheckReport::Breaks() const
{
    return std::any_of(m_findings.begin(), m_findings.end(),
                       [](const CFinding& finding) { return finding.m_eSeverity == ESeverity::Breaks; });
}

// These names are keys and values in the JSON as well as section titles in the summary, so
// changing one changes the schema's output.
const char* CCheckReport::CategoryName(ECategory category)
{
    switch (category) {
    case ECategory::Book: return "book";
    case ECategory::Request: return "requests";
    case ECategory::File: return "files";
    case ECategory::Movie: return "movies";
    case ECategory::Media: return "media";
    case ECategory::Idiom: return "idioms";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

// ordered_json keeps keys in the order they are inserted, so the order of the assignments here is
// the order in the output.
nlohmann::ordered_json CCheckReport::ToJson() const
{
    nlohmann::ordered_json book;
    book["folder"] = m_book.m_strFolder;
    book["name"] = m_book.m_strName;
    book["start_page"] = TextOrNull(m_book.m_strStartPage);
    book["start_page_candidates"] = m_book.m_startPageCandidates;
    book["program"] = TextOrNull(m_book.m_strProgram);
    // Three cases stay apart: null without an autorun.inf, {"program": null} when it names no
    // program of the book, and otherwise the program's name.
    book["autorun"] = m_book.m_bAutorun ? nlohmann::ordered_json{{"program", TextOrNull(m_book.m_strAutorunProgram)}}
                                        : nlohmann::ordered_json(nullptr);
    book["code_page"] = m_book.m_strCodePage;
    book["files"] = m_book.m_nFiles;
    book["pages"] = m_book.m_nPages;
    book["pages_without_charset"] = m_book.m_nPagesWithoutCharset;
    book["requests"] = m_book.m_nRequests;
    book["media_files"] = m_book.m_nMediaFiles;
    book["truncated"] = m_book.m_bTruncated;

    nlohmann::ordered_json counts = nlohmann::ordered_json::object();
    // Each category gets an entry even when both its counts are 0, so its key can be relied on.
    for (const ECategory category : CATEGORIES) {
        std::size_t breaks = 0;
        std::size_t notices = 0;
        for (const CFinding& finding : m_findings) {
            // The conditional picks one of the two counters itself, not a copy, and the increment
            // applies to that one.
            if (finding.m_eCategory == category)
                ++(finding.m_eSeverity == ESeverity::Breaks ? breaks : notices);
        }
        counts[CategoryName(category)] = {{"breaks", breaks}, {"notices", notices}};
    }

    // Made an array explicitly: a default value would be null, and a book without movies should
    // give [].
    nlohmann::ordered_json movies = nlohmann::ordered_json::array();
    for (const CMovie& movie : m_movies) {
        // A braced list whose items are all pairs starting with a string becomes a JSON object,
        // not an array of arrays.
        movies.push_back({{"file", movie.m_strFile},
                          {"version", movie.m_nVersion},
                          {"actionscript", movie.m_bActionScript3 ? "AS3" : "AS1/AS2"},
                          {"compression", movie.m_strCompression},
                          {"addresses", movie.m_addresses},
                          {"problem", TextOrNull(movie.m_strProblem)}});
    }

    nlohmann::ordered_json findings = nlohmann::ordered_json::array();
    for (const CFinding& finding : m_findings) {
        findings.push_back({{"category", CategoryName(finding.m_eCategory)},
                            {"severity", finding.m_eSeverity == ESeverity::Breaks ? "breaks" : "notice"},
                            {"kind", finding.m_strKind},
                            {"page", TextOrNull(finding.m_strPage)},
                            {"line", finding.m_nLine > 0 ? nlohmann::ordered_json(finding.m_nLine) : nullptr},
                            {"subject", finding.m_strSubject},
                            {"detail", finding.m_strDetail}});
    }

    nlohmann::ordered_json answer;
    answer["schema"] = SCHEMA_VERSION;
    answer["breaks"] = Breaks();
    answer["book"] = std::move(book);
    answer["counts"] = std::move(counts);
    answer["movies"] = std::move(movies);
    answer["findings"] = std::move(findings);
    return answer;
}

// Findings are sorted by page name within a category. The sort is stable, so those of one page
// stay in the order they were added, and findings about the whole book, whose page is empty, come
// first.
std::string CCheckReport::ToText(bool all) const
{
    std::ostringstream out;
    out << "Book: " << m_book.m_strName << " in " << m_book.m_strFolder << '\n';
    if (m_book.m_strStartPage.empty()) {
        out << "  start page: none of";
        for (const std::string& candidate : m_book.m_startPageCandidates)
            out << ' ' << candidate;
        out << '\n';
    } else {
        out << "  start page: " << m_book.m_strStartPage << '\n';
    }
    out << "  program: " << (m_book.m_strProgram.empty() ? "none" : m_book.m_strProgram) << '\n';
    out << "  autorun.inf: "
        << (!m_book.m_bAutorun                   ? "none"
            : m_book.m_strAutorunProgram.empty() ? "opens no program of the book"
                                                 : "opens " + m_book.m_strAutorunProgram)
        << '\n';
    out << "  code page: " << m_book.m_strCodePage << " (" << m_book.m_nPagesWithoutCharset << " of " << m_book.m_nPages
        << " pages declare no charset)\n";
    out << "  " << m_book.m_nFiles << " files, " << m_book.m_nRequests << " requests, " << m_movies.size()
        << " movies, " << m_book.m_nMediaFiles << " sound and video files"
        << (m_book.m_bTruncated ? " (the book is larger than the check reads)" : "") << '\n';
    if (!m_movies.empty()) {
        // Equal movies are counted under one description, as in "3 × version 6, AS1/AS2, zlib".
        // The map orders these as text, so "unreadable" leads and "version 10" comes before
        // "version 6".
        std::map<std::string, std::size_t> kinds;
        for (const CMovie& movie : m_movies) {
            const std::string kind = !movie.m_strProblem.empty() ? std::string("unreadable")
                                                                 : "version " + std::to_string(movie.m_nVersion) + ", "
                                                                       + (movie.m_bActionScript3 ? "AS3" : "AS1/AS2")
                                                                       + ", " + movie.m_strCompression;
            ++kinds[kind];
        }
        out << "  movies:";
        const char* separator = " ";
        for (const auto& [kind, count] : kinds) {
            out << separator << count << " × " << kind;
            separator = "; ";
        }
        out << '\n';
    }

    for (const ECategory category : CATEGORIES) {
        // The pointers lead into m_findings, which does not change during this call; sorting them
        // leaves the report's own order alone.
        std::vector<const CFinding*> found;
        std::size_t breaks = 0;
        for (const CFinding& finding : m_findings) {
            if (finding.m_eCategory == category) {
                found.push_back(&finding);
                breaks += finding.m_eSeverity == ESeverity::Breaks ? 1 : 0;
            }
        }
        // Counts cover the whole category, whatever is shown below, and the heading appears even
        // for a category without findings.
        out << '\n'
            << CategoryName(category) << ": " << breaks << " would break, " << found.size() - breaks << " to note\n";
        // Grouped by page, pages in the order they were first met.
        std::stable_sort(found.begin(), found.end(),
                         [](const CFinding* a, const CFinding* b) { return a->m_strPage < b->m_strPage; });
        // The limit is on findings, not pages: of 14 without `all`, 10 are shown and the closing
        // line says 4 more.
        const std::size_t shown = all ? found.size() : std::min(found.size(), FIRST_FINDINGS);
        // Starts as a value no page is expected to have. Starting with "" would drop the "(the
        // book)" heading, since the first finding's empty page would seem already printed.
        std::string page = "\x01";
        for (std::size_t i = 0; i < shown; ++i) {
            const CFinding& finding = *found[i];
            if (finding.m_strPage != page) {
                page = finding.m_strPage;
                out << "  " << (page.empty() ? "(the book)" : page) << '\n';
            }
            out << "    " << (finding.m_eSeverity == ESeverity::Breaks ? "breaks" : "note") << ": ";
            if (finding.m_nLine > 0)
                out << "line " << finding.m_nLine << ": ";
            out << finding.m_strDetail << ": " << finding.m_strSubject << '\n';
        }
        if (shown < found.size())
            out << "    … and " << found.size() - shown << " more (--all shows them)\n";
    }
    // The verdict looks at all findings, including those the limit left out.
    out << '\n' << (Breaks() ? "Something in this book would not work." : "Nothing in this book would break.") << '\n';
    return out.str();
}
