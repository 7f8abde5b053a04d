#pragma once

#include <wx/string.h>

#include <vector>

namespace Quire::Viewer {

// The requests whose commands are running at this moment. A command's
// message box or modal window runs a nested loop on the one thread, in which
// the page's further requests start further cycles; a page that asks without
// pause (a script timer, a movie's getURL in a frame loop) would pile them up
// until the stack runs out. So a command runs only while few run around it,
// and never while one for the same text still runs: the reader answers one
// box per request at a time.
class CRequestNesting {
public:
    // A reader nests a few on purpose (a message box over the explorer over
    // the page, and a page timer behind them); every level holds a toolkit
    // loop and the engine's event dispatch on the stack, so a small bound
    // keeps the stack small whatever the page does.
    static constexpr size_t MAX_DEPTH = 4;

    // Whether a command for `text` may run now.
    bool MayRun(const wxString& text) const;

    // Marks a command for `text` as running for the guard's lifetime.
    class CRunning {
    public:
        CRunning(CRequestNesting& nesting, const wxString& text);
        ~CRunning();
        CRunning(const CRunning&) = delete;
        CRunning& operator=(const CRunning&) = delete;

    private:
        CRequestNesting& m_nesting;
    };

private:
    std::vector<wxString> m_running;
};

} // namespace Quire::Viewer
