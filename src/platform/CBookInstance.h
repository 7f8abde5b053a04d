#pragma once

#include <wx/string.h>

#include <functional>
#include <memory>

namespace Quire::Viewer {

// One viewer per book on the desktop's session bus: the first viewer of a
// book owns a name made of the book's id; a later one asks it to show its
// window and ends. Without a session bus every viewer runs on its own.
class CBookInstance {
public:
    enum class EClaim {
        Owned,     // this viewer shows the book; `onAnotherStart` runs when another start asks for it
        Elsewhere, // another viewer shows it, and has been asked to come forward
        NoBus,     // no session bus: nothing to share
    };

    CBookInstance();
    ~CBookInstance();
    CBookInstance(const CBookInstance&) = delete;
    CBookInstance& operator=(const CBookInstance&) = delete;

    // Claims the book named by `bookId` (letters and digits) under the
    // application id `appId`. `onAnotherStart` runs on the main loop.
    EClaim Claim(const wxString& appId, const wxString& bookId, std::function<void()> onAnotherStart);

    // The bus name for `bookId` under `appId`.
    static wxString NameOf(const wxString& appId, const wxString& bookId);

private:
    struct CApplication;
    std::unique_ptr<CApplication> m_pApplication;
};

} // namespace Quire::Viewer
