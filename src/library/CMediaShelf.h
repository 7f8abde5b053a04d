#pragma once

#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

// The inserted discs and mounted media the desktop shows (its volume
// monitor), as the library offers them: each by its name and the folder it
// is mounted on. Changes arrive through the main loop while the shelf lives.
class CMediaShelf {
public:
    struct CMedium {
        wxString m_strName; // as the desktop names the medium
        wxString m_strRoot; // the folder it is mounted on
    };

    // `onChange` runs, on the main loop, whenever a medium comes or goes.
    explicit CMediaShelf(std::function<void()> onChange);
    ~CMediaShelf();
    CMediaShelf(const CMediaShelf&) = delete;
    CMediaShelf& operator=(const CMediaShelf&) = delete;

    // The media mounted now, in the desktop's order.
    std::vector<CMedium> Media() const;

private:
    struct CMonitor;
    std::unique_ptr<CMonitor> m_pMonitor;
};
