#pragma once

#include <wx/string.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The transitions a book page plays as the window leaves it, from its
// Page-Exit and Site-Exit metas, as the page's layer tells them: each its
// keyframes for the cover of the page left and its duration. The book is one
// site, as IE held the pages of the local disk to be: Site-Exit plays where
// the window leaves the book's pages for a page that is not the book's,
// Page-Exit where no Site-Exit does. The next page plays it, at its start,
// from a picture of the page left (the viewer's script, not the layer's, so
// that a web page plays a Site-Exit too, from the left page's colour alone).
class CExitTransition {
public:
    // What a page told (JSON: {"page": {"keyframes": [...], "duration": ms},
    // "site": ..., "background": colour}); nothing where it holds no
    // transition fit to play.
    static std::optional<CExitTransition> FromMessage(const std::string& text);

    // The script that covers the next page at its start with the picture of
    // the page left (once it is given) and plays the transition; nothing
    // where the page has none for where the window goes.
    std::optional<wxString> ScriptFor(bool leavingBook) const;

    // The script that gives the next page's cover the picture of the page
    // left (an image's data URL).
    static wxString PictureScript(const wxString& pictureUrl);

private:
    nlohmann::json m_page;
    nlohmann::json m_site;
    std::string m_strBackground;
};
