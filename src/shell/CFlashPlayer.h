#pragma once

#include <wx/string.h>

#include <string>

// Flash movies play through the bundled player, served from the book's
// scheme so that player, pages and movies share one origin. A script in
// every frame of a book page loads the player when the page holds a movie;
// a movie opened directly gets a small page around it.
class CFlashPlayer {
public:
    // The script injected at document start into every frame, for the
    // player whose files the browser reaches at `playerUrl` (ending in "/").
    static wxString FrameScript(const wxString& playerUrl);

    // Whether a request for `path` is a movie opened as a document.
    static bool IsMovie(const wxString& path);

    // The page that shows the movie `movieName` (its last path segment,
    // with any query) filling the window.
    static std::string HostPage(const wxString& movieName);
};
