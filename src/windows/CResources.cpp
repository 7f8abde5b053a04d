/*
 * Finds the viewer's resource folder and builds its icon bundle, asking CInstallLayout anew on
 * each call.
 */
#include "windows/CResources.h"

#include "resources/CInstallLayout.h"

#include <wx/image.h>

wxString CResources::Folder()
{
    return CInstallLayout::OfThisProgram().ResourceFolder();
}

wxIconBundle CResources::ApplicationIcon()
{
    wxInitAllImageHandlers();
    const CInstallLayout layout = CInstallLayout::OfThisProgram();
    wxIconBundle icons;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const wxString file = layout.IconFile(size);
        // A size without a file is skipped, so the bundle may be empty.
        if (wxFileExists(file))
            icons.AddIcon(file, wxBITMAP_TYPE_PNG);
    }
    return icons;
}
