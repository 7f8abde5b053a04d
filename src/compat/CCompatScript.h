#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

// The compatibility layer's document-start script: the bundled script file,
// with what it needs from the viewer put in front of it. The script itself
// does nothing outside the book's scheme.
class CCompatScript {
public:
    // How the Flash player draws movies: its own best choice, or on a 2D
    // canvas, which starts faster where WebGL would run on a software GL.
    enum class EMovieRenderer { PlayersChoice, Canvas };

    // A font file the player is given for device text: its address, the
    // names its faces go by, and which of the player's default fonts
    // ("sans", "serif", "typewriter", "japaneseGothic"...) it is.
    struct CMovieFont {
        wxString m_strUrl;
        std::vector<wxString> m_names;
        std::vector<std::string> m_defaultFor;
    };

    // Reads the bundled layer; false when the file cannot be read.
    bool Load(const wxString& file);

    // The script for every frame, for a viewer in the locale `locale` (such
    // as "ko_KR.UTF-8") whose Flash player lies at `playerUrl` and draws with
    // `renderer`, with `movieFonts` for device text; text that movies load
    // is read in `textCharset` (the book's code page, by its web name)
    // where it is not UTF-8. Empty until a bundle is loaded.
    wxString FrameScript(const wxString& locale, const wxString& playerUrl,
                         EMovieRenderer renderer = EMovieRenderer::PlayersChoice,
                         const std::vector<CMovieFont>& movieFonts = {}, const wxString& textCharset = {}) const;

    // The message of the prompt through which pages read and write the
    // book's cookies, which the viewer answers (empty: the engine's own
    // `document.cookie`).
    void UseCookiePrompt(const wxString& message) { m_strCookiePrompt = message; }

    // The same for IE's userData documents (empty: kept in the page alone).
    void UseUserDataPrompt(const wxString& message) { m_strUserDataPrompt = message; }

    // The same for IE's `window.clipboardData` on the desktop's clipboard
    // (empty: the page's clipboardData sets and gets nothing).
    void UseClipboardPrompt(const wxString& message) { m_strClipboardPrompt = message; }

    // The prompt by which a page tells the viewer that its next print is a
    // movie's, and asks for the dialog of a movie's PrintJob (empty: movies'
    // prints are traced as the page's own, and a PrintJob never starts).
    void UseMoviePrintPrompt(const wxString& message) { m_strMoviePrintPrompt = message; }

    // The prompt that shows a VBScript MsgBox with its own buttons (empty:
    // the engine's alert and confirm stand in).
    void UseMessageBoxPrompt(const wxString& message) { m_strMessageBoxPrompt = message; }

    // The prompt by which a page tells the viewer what it did, answered with
    // nothing: a movie whose player failed, taken over by a new player or
    // not (empty: nothing is told).
    void UseTellPrompt(const wxString& message) { m_strTellPrompt = message; }

    // A fault planted in the movies' players for the end-to-end tests
    // ("trap": the first player of a page traps once its movie has loaded;
    // "trap-twice": the player that takes over traps too); empty for a
    // reader, whose books cannot set it.
    void PlantMovieFault(const std::string& kind) { m_strMovieFault = kind; }

    // The prompt by which a book page with Page-Exit or Site-Exit transitions
    // tells the viewer, which plays them as the window leaves the page
    // (empty: they do not play).
    void UsePageExitPrompt(const wxString& message) { m_strPageExitPrompt = message; }

private:
    std::string m_strBundle;
    wxString m_strCookiePrompt;
    wxString m_strUserDataPrompt;
    wxString m_strClipboardPrompt;
    wxString m_strMoviePrintPrompt;
    wxString m_strMessageBoxPrompt;
    wxString m_strTellPrompt;
    std::string m_strMovieFault;
    wxString m_strPageExitPrompt;
};
