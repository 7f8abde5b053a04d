#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

// What `quire-book check` found in a book: the book as the viewer finds it,
// the movies, and every finding, each either something that would break
// for a reader or a notice. Written as the summary a person reads or as
// JSON (README's "quire-book check" gives the schema).
class CCheckReport {
public:
    enum class ECategory { Book, Request, File, Movie, Media, Idiom };
    enum class ESeverity { Breaks, Notice };

    struct CFinding {
        ECategory m_eCategory;
        ESeverity m_eSeverity;
        std::string m_strKind;    // a stable name, such as "missing-file"
        std::string m_strPage;    // the page, style sheet or movie, relative to the book; empty for the book
        int m_nLine = 0;          // 0 where there is no line
        std::string m_strSubject; // the text, file or idiom found
        std::string m_strDetail;  // what it means, for the reader of the summary
    };

    struct CMovie {
        std::string m_strFile;
        int m_nVersion = 0;
        std::string m_strCompression = "unknown"; // "none", "zlib", "lzma"; "unknown" when the file was not read
        bool m_bActionScript3 = false;
        std::vector<std::string> m_addresses;
        std::string m_strProblem;
    };

    struct CBook {
        std::string m_strFolder;
        std::string m_strName;
        std::string m_strStartPage; // empty when none was found
        std::vector<std::string> m_startPageCandidates;
        std::string m_strProgram;
        std::string m_strAutorunProgram;
        bool m_bAutorun = false;
        std::string m_strCodePage;
        std::size_t m_nFiles = 0;
        std::size_t m_nPages = 0;
        std::size_t m_nPagesWithoutCharset = 0;
        std::size_t m_nRequests = 0;
        std::size_t m_nMediaFiles = 0;
        bool m_bTruncated = false;
    };

    static constexpr int SCHEMA_VERSION = 1;

    CBook m_book;
    std::vector<CMovie> m_movies;
    std::vector<CFinding> m_findings;

    void Add(CFinding finding) { m_findings.push_back(std::move(finding)); }
    bool Breaks() const;
    static const char* CategoryName(ECategory category);

    nlohmann::ordered_json ToJson() const;
    // The summary: the book, then per category its counts and, grouped by
    // page, its first findings (all of them when `all`).
    std::string ToText(bool all) const;
};
