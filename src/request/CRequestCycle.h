#pragma once

#include "request/CRequestNesting.h"
#include "request/ECommandKind.h"

#include <wx/string.h>

namespace Quire::Viewer {

class IViewerHost;

// What the request cycle tells the viewer around each navigation.
class IRequestCycleListener {
public:
    virtual ~IRequestCycleListener() = default;

    // Before anything is parsed: the page hears that a navigation comes.
    virtual void NotifyPage() = 0;

    // The decision for `text`, before the selected command runs.
    virtual void RequestSelected(const wxString& text, ECommandKind kind) = 0;
};

// One navigation of the main browser: notify the page, parse the text,
// select, run and release the command. True when a command ran, or was
// refused as busy, so the navigation is to be cancelled. Every object lives
// for one call only, so a command's nested message loop may run further
// cycles, as far as `nesting` lets them.
class CRequestCycle {
public:
    CRequestCycle(IViewerHost& host, IRequestCycleListener& listener, CRequestNesting& nesting)
        : m_host(host)
        , m_listener(listener)
        , m_nesting(nesting)
    {
    }

    bool Run(const wxString& navigationText);

private:
    IViewerHost& m_host;
    IRequestCycleListener& m_listener;
    CRequestNesting& m_nesting;
};

} // namespace Quire::Viewer
