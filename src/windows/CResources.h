#pragma once

#include <wx/iconbndl.h>

// The viewer's resources: beside the executable in "resources/", or in the
// installation's data folder and icon theme (see CInstallLayout).
class CResources {
public:
    static constexpr int IDD_VIEWER_DIALOG = 102;
    static constexpr int IDI_APPLICATION_ICON = 131;

    // The folder of the resources, ending in "/".
    static wxString Folder();

    // The application icon in the sizes the desktop asks for.
    static wxIconBundle ApplicationIcon();
};
