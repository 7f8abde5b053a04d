#pragma once

#include "browser/CExitTransition.h"

#include <wx/string.h>

#include <memory>
#include <optional>

class wxWebView;
typedef struct _WebKitUserScript WebKitUserScript;

// Plays a book page's exit transition as the window leaves it: the page
// shown tells it (`Told`); as the window's top frame starts loading another
// page, a picture of the page is taken and a script for the next page's
// start is put in, which covers that page with the picture and plays the
// transition. The picture goes to the next page once it has come and the
// page has started; the script goes once that page has loaded. What a page
// told ends with it.
class CPageExitPlayer {
public:
    explicit CPageExitPlayer(wxWebView& view);
    ~CPageExitPlayer();
    CPageExitPlayer(const CPageExitPlayer&) = delete;
    CPageExitPlayer& operator=(const CPageExitPlayer&) = delete;

    // The page shown told its transitions (the layer's JSON).
    void Told(const std::string& message);

    // The engine's steps of the top frame's load: started, committed, finished.
    void Leaving(const wxString& engineUrl);
    void Committed();
    void Loaded();

private:
    void RemoveScript();
    void GivePicture();

    wxWebView& m_view;
    std::optional<CExitTransition> m_transition;
    WebKitUserScript* m_pScript = nullptr;
    bool m_bStarted = false;
    wxString m_strPicture;
    // Pictures asked for before the latest leaving are of no page now.
    unsigned m_nLeaving = 0;
    // A picture that comes after the player has gone finds it gone.
    std::shared_ptr<CPageExitPlayer*> m_pSelf;
};
