/*
 * Drives WebKit's find controller and turns its signals into one pair of numbers, the current
 * match and the count. A search resets both, then asks separately for the count and for the first
 * match; the handlers cope with either answer coming first. The signals carry no position, so the
 * steps keep it here, in parallel with the engine's own. Report() passes the pair to the owner.
 */
#include "reader/CPageFinder.h"

#include <wx/webview.h>

#include <webkit2/webkit2.h>

namespace {

// Enough for any page a book holds; the engine counts up to this many.
const unsigned MAX_MATCHES = 10000;

} // namespace

CPageFinder::CPageFinder(wxWebView& browser)
    : m_pController(webkit_web_view_get_find_controller(static_cast<WebKitWebView*>(browser.GetNativeBackend())))
{
    // The browser may go before the find bar when their window closes.
    g_object_ref(m_pController);
    g_signal_connect(m_pController, "counted-matches", G_CALLBACK(&CPageFinder::OnCountedMatches), this);
    g_signal_connect(m_pController, "found-text", G_CALLBACK(&CPageFinder::OnFoundText), this);
    g_signal_connect(m_pController, "failed-to-find-text", G_CALLBACK(&CPageFinder::OnFailedToFindText), this);
}

CPageFinder::~CPageFinder()
{
    // The controller can live on after the unref below, so the handlers go first; a later signal
    // would otherwise use a destroyed finder.
    g_signal_handlers_disconnect_by_data(m_pController, this);
    g_object_unref(m_pController);
}

void CPageFinder::Search(const wxString& text, bool matchCase)
{
    // Zero marks that no match is shown yet, which OnFoundText() relies on, and a zero count keeps
    // the steps idle until the new count arrives.
    m_nCurrent = 0;
    m_nCount = 0;
    if (text.empty()) {
        Finish();
        Report();
        return;
    }
    const guint32 options = WEBKIT_FIND_OPTIONS_WRAP_AROUND | (matchCase ? 0 : WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE);
    const std::string utf8 = text.utf8_string();
    m_bSearching = true;
    webkit_find_controller_count_matches(m_pController, utf8.c_str(), options, MAX_MATCHES);
    webkit_find_controller_search(m_pController, utf8.c_str(), options, MAX_MATCHES);
}

void CPageFinder::Next()
{
    if (!m_bSearching || m_nCount == 0)
        return;
    // Of 5 matches, 4 leads to 5, and 5 wraps to 5 % 5 + 1 = 1. The check above keeps the divisor
    // from being zero.
    m_nCurrent = m_nCurrent % m_nCount + 1;
    webkit_find_controller_search_next(m_pController);
    Report();
}

void CPageFinder::Previous()
{
    if (!m_bSearching || m_nCount == 0)
        return;
    // Of 5 matches, 3 leads to 2, while 1 wraps to 5, as does 0 when no match has been shown yet.
    m_nCurrent = m_nCurrent <= 1 ? m_nCount : m_nCurrent - 1;
    webkit_find_controller_search_previous(m_pController);
    Report();
}

void CPageFinder::Finish()
{
    m_bSearching = false;
    webkit_find_controller_search_finish(m_pController);
}

void CPageFinder::OnCountedMatches(WebKitFindController* /*controller*/, unsigned count, void* self)
{
    auto& finder = *static_cast<CPageFinder*>(self);
    // A count that arrives after Finish() belongs to a search that has ended and must not bring
    // its numbers back.
    if (!finder.m_bSearching)
        return;
    finder.m_nCount = count;
    // The first match may have been noted before the count came; the cap keeps the pair from
    // reading 1 of 0.
    if (finder.m_nCurrent > count)
        finder.m_nCurrent = count;
    finder.Report();
}

void CPageFinder::OnFoundText(WebKitFindController* /*controller*/, unsigned /*count*/, void* self)
{
    // The first search shows the first match; steps have counted already.
    auto& finder = *static_cast<CPageFinder*>(self);
    if (finder.m_bSearching && finder.m_nCurrent == 0) {
        finder.m_nCurrent = 1;
        // While the count is still 0, a report would show as "No matches". OnCountedMatches()
        // reports once the count is there.
        if (finder.m_nCount != 0)
            finder.Report();
    }
}

void CPageFinder::OnFailedToFindText(WebKitFindController* /*controller*/, void* self)
{
    auto& finder = *static_cast<CPageFinder*>(self);
    finder.m_nCurrent = 0;
    finder.m_nCount = 0;
    finder.Report();
}

void CPageFinder::Report()
{
    if (m_onResult)
        m_onResult(m_nCurrent, m_nCount);
}
