#pragma once

#include <wx/string.h>

#include <string>

// Flash movies play through the bundled player, served from the book's
// scheme so that player, pages and movies share one origin. The
// compatibility layer configures and loads the player in the book's pages;
// a movie opened directly gets a small page around it.
class CFlashPlayer {
public:
    // Whether a request for `path` is a movie opened as a document.
    static bool IsMovie(const wxString& path);

    // The page that shows the movie `movieName` (its last path segment,
    // with any query) filling the window.
    static std::string HostPage(const wxString& movieName);
};
