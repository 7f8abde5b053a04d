#pragma once

#include "tools/CCheckReport.h"

#include <string>

class CBookIndex;

// One `#app:` request of a page, selected as the viewer would select it
// shown from that page, and what it needs from the book: the document or
// program it opens, the popup's page and parameters.
class CRequestCheck {
public:
    explicit CRequestCheck(const CBookIndex& index) : m_index(index) {}

    // `text`: the request as the page holds it (UTF-8); `page`: the page,
    // relative to the book. False when the request would work; otherwise
    // `finding` tells why (its page and line left to the caller).
    bool FindProblem(const std::string& text, const std::string& page, CCheckReport::CFinding& finding) const;

    // The text the viewer is given when the page at `page` follows `text`.
    std::string NavigationText(const std::string& text, const std::string& page) const;

private:
    // Whether `path` (absolute) names an entry of the book.
    bool InBook(const std::string& path) const;
    // `path` relative to the book when it lies in it, as the report shows it.
    std::string Shown(const std::string& path) const;

    const CBookIndex& m_index;
};
