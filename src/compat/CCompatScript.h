#pragma once

#include <wx/string.h>

#include <string>

// The compatibility layer's document-start script: the bundled script file,
// with what it needs from the viewer put in front of it. The script itself
// does nothing outside the book's scheme.
class CCompatScript {
public:
    // How the Flash player draws movies: its own best choice, or on a 2D
    // canvas, which starts faster where WebGL would run on a software GL.
    enum class EMovieRenderer { PlayersChoice, Canvas };

    // Reads the bundled layer; false when the file cannot be read.
    bool Load(const wxString& file);

    // The script for every frame, for a viewer in the locale `locale` (such
    // as "ko_KR.UTF-8") whose Flash player lies at `playerUrl` and draws with
    // `renderer`. Empty until a bundle is loaded.
    wxString FrameScript(const wxString& locale, const wxString& playerUrl,
                         EMovieRenderer renderer = EMovieRenderer::PlayersChoice) const;

private:
    std::string m_strBundle;
};
