#pragma once

#include "tools/CCheckReport.h"
#include "tools/CPageScanner.h"
#include "tools/CVbScriptCheck.h"

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

class CBookIndex;
class CRequestCheck;
class IMediaProbe;

// `quire-book check`: reads a whole book without showing it and reports
// what a reader would meet that does not work. Nothing outside the book is
// opened, no script runs (VBScript is only translated), no request is
// served; what is read is bounded in size, depth and count.
class CBookCheck {
public:
    // Pages and style sheets larger than this are read this far.
    static constexpr std::size_t MAX_PAGE_BYTES = 4U << 20;
    // Media files probed at most; the others are counted, not probed.
    static constexpr std::size_t MAX_MEDIA_PROBES = 500;

    // `probe` may be null: the media are then listed, not probed.
    // `progress` is told how many of the pages are read.
    CBookCheck(IMediaProbe* probe, std::function<void(std::size_t, std::size_t)> progress)
        : m_pProbe(probe)
        , m_progress(std::move(progress))
    {
    }

    // Checks the book `book` (a folder, its program, a CD's root) for a
    // reader whose pages without a charset are read in the code page
    // `codePage` (empty: the locale's). False, with `error` saying why,
    // when `book` is no book.
    bool Run(const wxString& book, const wxString& codePage, CCheckReport& report, std::string& error);

private:
    struct CUse {
        std::string m_strPage;
        int m_nLine = 0;
        std::string m_strFile; // the file named, as UTF-8
    };

    void CheckBook(const wxString& moduleFolder, const wxString& bookName, CCheckReport& report);
    void CheckPages(const wxString& codePage, CCheckReport& report);
    void CheckFile(const std::string& name, const std::string& folder, const CUse& use, CCheckReport& report);
    // A request of `use`'s page, resolved as the page `from` would resolve it.
    void CheckRequest(const std::string& text, const std::string& from, const CUse& use, CCheckReport& report);
    void CheckMovies(CCheckReport& report);
    void CheckMedia(CCheckReport& report);
    void CheckNames(CCheckReport& report);
    void CheckVbScript(const CPageScanner::CItem& block, const std::string& page, CCheckReport& report);

    IMediaProbe* m_pProbe;
    std::function<void(std::size_t, std::size_t)> m_progress;
    std::unique_ptr<CVbScriptCheck> m_pVbScript; // made for the first VBScript block
    const CBookIndex* m_pIndex = nullptr;
    const CRequestCheck* m_pRequests = nullptr;
    // Movies, media and script files the pages name, by their name on disk,
    // with where they were first named.
    std::map<std::string, CUse> m_movieUses;
    std::map<std::string, CUse> m_mediaUses;
    std::map<std::string, CUse> m_scriptUses;
    // What each request of a folder needs, once decided.
    std::unordered_map<std::string, std::optional<CCheckReport::CFinding>> m_requestProblems;
};
