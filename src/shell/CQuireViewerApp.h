#pragma once

#include "shell/CBookSession.h"
#include "shell/CExplorer_viewer.h"
#include "shell/CLegacyCodePage.h"

#include <wx/app.h>

// The application: it holds the book's session shared by the viewer and the
// commands, and runs the viewer dialog as its main window.
class CQuireViewerApp : public wxApp {
public:
    CQuireViewerApp(const wxString& moduleFolder, const wxString& bookName, const CLegacyCodePage& codePage,
                    const wxString& locale);

    // Runs the viewer dialog modally; false, as the process ends with it.
    bool OnInit() override;

    // Whether a viewer dialog ran in this process.
    static bool HasRun() { return s_bRan; }

private:
    CBookSession m_session;
    CLegacyCodePage m_codePage;
    CBrowserSettings m_browserSettings;
    wxString m_strLocale;
    static bool s_bRan;
};
