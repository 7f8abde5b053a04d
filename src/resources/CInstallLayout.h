#pragma once

#include <wx/string.h>

// Where the viewer's own files lie. In the build tree, and wherever the
// viewer was copied together with them (into a book's folder), they lie
// beside the program in "resources/", the icons in its "icons/", the
// message catalogues in "locale/". In an installation they lie in the
// installation's data folder, icon theme and locale folder, which are found
// from the program's folder (the installation's bin/) by paths fixed when
// the viewer was built, so an installation can be moved.
class CInstallLayout {
public:
    // Where an installation keeps the viewer's files, relative to the
    // program's folder, and the name of its icons.
    struct CInstalledFolders {
        wxString m_strData;
        wxString m_strIcons;
        wxString m_strLocale;
        wxString m_strIconName;
    };

    // For the program `programPath`, installed as `installed` says.
    CInstallLayout(const wxString& programPath, const CInstalledFolders& installed);

    // The running viewer's layout.
    static CInstallLayout OfThisProgram();

    // Whether the program lies in an installation's program folder, which
    // holds no book, rather than beside its resources.
    bool IsInstalled() const { return m_bInstalled; }

    // The folder of the player and the other run-time files, ending in "/".
    const wxString& ResourceFolder() const { return m_strResourceFolder; }

    // The application icon drawn at `size` pixels square.
    wxString IconFile(int size) const;

    // The root of the message catalogues (<language>/LC_MESSAGES/), ending
    // in "/".
    const wxString& LocaleFolder() const { return m_strLocaleFolder; }

private:
    bool m_bInstalled = false;
    wxString m_strResourceFolder;
    wxString m_strIconFolder; // the root of a hicolor icon theme, ending in "/"
    wxString m_strIconName;
    wxString m_strLocaleFolder;
};
