#pragma once

#include <wx/string.h>

#include <functional>

class wxWebView;
typedef struct _WebKitFindController WebKitFindController;

// Finds a text in the page of one browser, its frames included, through
// the engine's find controller: it selects and highlights one match at a
// time and counts them all. Results arrive later, from the engine.
class CPageFinder {
public:
    explicit CPageFinder(wxWebView& browser);
    ~CPageFinder();
    CPageFinder(const CPageFinder&) = delete;
    CPageFinder& operator=(const CPageFinder&) = delete;

    // Starts a search for `text` from the top of the page; empty text ends
    // the search and removes the highlights.
    void Search(const wxString& text, bool matchCase);
    // Steps to the next or previous match, wrapping around at either end.
    void Next();
    void Previous();
    // Removes the highlights.
    void Finish();

    // Told the current match (1-based, 0 before one is shown) and the number
    // of matches, whenever either changes; 0 of 0 when nothing matches.
    std::function<void(unsigned current, unsigned count)> m_onResult;

private:
    static void OnCountedMatches(WebKitFindController* controller, unsigned count, void* self);
    static void OnFoundText(WebKitFindController* controller, unsigned count, void* self);
    static void OnFailedToFindText(WebKitFindController* controller, void* self);
    void Report();

    WebKitFindController* m_pController;
    bool m_bSearching = false;
    unsigned m_nCurrent = 0;
    unsigned m_nCount = 0;
};
