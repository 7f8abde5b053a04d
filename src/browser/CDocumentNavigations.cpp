/*
 * Expect queues each address without its fragment and Take removes the match, so one navigation
 * answers for one request.
 */
#include "browser/CDocumentNavigations.h"

#include <algorithm>

namespace {

// A document's request never carries the fragment its navigation named.
wxString WithoutFragment(const wxString& url)
{
    return url.BeforeFirst('#');
}

} // namespace

std::deque<wxString>& CDocumentNavigations::Expected()
{
    static std::deque<wxString> s_expected;
    return s_expected;
}

void CDocumentNavigations::Expect(const wxString& engineUrl)
{
    std::deque<wxString>& expected = Expected();
    expected.push_back(WithoutFragment(engineUrl));
    // The oldest goes first: a 33rd address pushes out the first.
    while (expected.size() > KEPT)
        expected.pop_front();
}

bool CDocumentNavigations::Take(const wxString& engineUrl)
{
    std::deque<wxString>& expected = Expected();
    const auto found = std::find(expected.begin(), expected.end(), WithoutFragment(engineUrl));
    if (found == expected.end())
        return false;
    // Only the oldest match goes, so an address expected twice can be taken twice.
    expected.erase(found);
    return true;
}
