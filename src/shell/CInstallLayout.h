#pragma once

#include <wx/string.h>

// Where the viewer's own files lie. In the build tree, and wherever the
// viewer was copied together with them (into a book's folder), they lie
// beside the program in "resources/", the icons in its "icons/". In an
// installation they lie in the installation's data folder and icon theme,
// which are found from the program's folder (the installation's bin/) by
// paths fixed when the viewer was built, so an installation can be moved.
class CInstallLayout {
public:
    // For the program `programPath`, whose installation keeps its data in
    // `dataFolder` and its icon theme in `iconFolder` (both relative to the
    // program's folder) and names the icons `iconName`.
    CInstallLayout(const wxString& programPath, const wxString& dataFolder, const wxString& iconFolder,
                   const wxString& iconName);

    // The running viewer's layout.
    static CInstallLayout OfThisProgram();

    // Whether the program lies in an installation's program folder, which
    // holds no book, rather than beside its resources.
    bool IsInstalled() const { return m_bInstalled; }

    // The folder of the player and the other run-time files, ending in "/".
    const wxString& ResourceFolder() const { return m_strResourceFolder; }

    // The application icon drawn at `size` pixels square.
    wxString IconFile(int size) const;

private:
    bool m_bInstalled = false;
    wxString m_strResourceFolder;
    wxString m_strIconFolder; // the root of a hicolor icon theme, ending in "/"
    wxString m_strIconName;
};
