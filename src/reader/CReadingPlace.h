#pragma once

#include <wx/string.h>

#include <nlohmann/json.hpp>

#include <vector>

// Where the reader left off in a book: the book page the main window showed
// last, its title and scroll position, and, for a page of frames, the page
// and scroll position of each frame (in document order). Kept as JSON in
// the book's data folder, so forgetting the book forgets it too.
class CReadingPlace {
public:
    struct CFrame {
        wxString m_strUrl; // the engine's address; empty: the frame is left as the top page makes it
        int m_x = 0;
        int m_y = 0;
    };

    wxString m_strUrl; // the top page, as the engine's address
    wxString m_strTitle;
    int m_x = 0;
    int m_y = 0;
    std::vector<CFrame> m_frames;

    // Run in the main window's top page, it answers with what Capture reads.
    static const char CAPTURE_SCRIPT[];

    // The place the capture script answered. False when the answer is not
    // one.
    static bool Capture(const std::string& answer, CReadingPlace& place);

    // Whether `url` is a page of the book in `bookFolder` a reader returns
    // to: a page (".htm", ".html") of the book's scheme inside the book's
    // folder, not the viewer's temporary page, never a request.
    static bool IsBookPage(const wxString& url, const wxString& bookFolder, const wxString& tempPage);

    // Frames that are not the book's pages are left out.
    void KeepBookPagesOnly(const wxString& bookFolder, const wxString& tempPage);

    // Whether `shown` shows the pages this place names: the same top page,
    // and in each frame this place names, the same page.
    bool ShownIn(const CReadingPlace& shown) const;

    // Run in the top page once it has loaded: the frames go to their pages
    // and every page to its scroll position.
    wxString RestoreScript() const;

    nlohmann::json ToJson() const;
    static bool FromJson(const nlohmann::json& json, CReadingPlace& place);

    // The place kept in `file`; false when none is, or it cannot be read.
    static bool Load(const wxString& file, CReadingPlace& place);
    // Keeps the place as `file` in `folder`, private to the user.
    bool Save(const wxString& folder, const wxString& file) const;
};
