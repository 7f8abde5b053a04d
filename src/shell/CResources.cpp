/*
 * Locates the run-time files beside the executable itself, whatever path it was started by, and
 * loads the icons from there.
 */
#include "shell/CResources.h"

#include "shell/CModuleLocation.h"

#include <wx/image.h>

wxString CResources::Folder()
{
    return CModuleLocation::FromProgramPath(CModuleLocation::SelfExecutable(), wxString(), wxString()).m_strModuleFolder
           + wxS("resources/");
}

wxIconBundle CResources::ApplicationIcon()
{
    // The PNG handler must be registered before AddIcon can read the files.
    wxInitAllImageHandlers();
    const wxString folder = Folder() + wxS("icons/");
    wxIconBundle icons;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const wxString file = folder + wxString::Format(wxS("icon-%d-%d.png"), IDI_APPLICATION_ICON, size);
        if (wxFileExists(file))
            icons.AddIcon(file, wxBITMAP_TYPE_PNG);
    }
    return icons;
}
