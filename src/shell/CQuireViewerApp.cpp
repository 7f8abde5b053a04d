#include "shell/CQuireViewerApp.h"

#include "address/CBookUrl.h"
#include "commands/CTempPage.h"
#include "compat/CCompatScript.h"
#include "platform/GetCommonAppDataFolder.h"
#include "shell/CBookFiles.h"
#include "shell/CBookScheme.h"
#include "shell/CQuireViewerDlg.h"
#include "shell/CReaderTranslations.h"
#include "shell/CResources.h"
#include "shell/CTrace.h"

#include <wx/msgout.h>

bool CQuireViewerApp::s_bRan = false;

CQuireViewerApp::CQuireViewerApp(const wxString& moduleFolder, const wxString& bookName,
                                 const CLegacyCodePage& codePage, const wxString& locale)
    : m_codePage(codePage)
    , m_strLocale(locale)
{
    m_session.m_strModuleFolder = moduleFolder;
    m_session.m_strBookName = bookName;
    m_session.m_strCodePage = codePage.m_strIconvName;
    m_session.m_strCacheFolder = Quire::Viewer::GetCommonAppDataFolder();
}

bool CQuireViewerApp::OnInit()
{
    // The command line was read before the toolkit started; the base would
    // read it again and refuse the viewer's own options.
    SetAppName(wxS("quire-viewer"));
    SetAppDisplayName(m_session.m_strBookName);
    CReaderTranslations::Install();

    // The player lies beside the viewer; the scheme serves it with the book.
    const wxString playerFolder = CResources::Folder() + wxS("ruffle/");
    m_browserSettings.m_strDefaultCharset = m_codePage.m_strWebCharset;
    m_browserSettings.m_strDialogCaption = m_session.m_strBookName;
    // Whoever traces the viewer also sees what pages and the player log.
    m_browserSettings.m_bConsoleMessages = CTrace::Instance().IsOpen();
    // The layer configures and loads the player too: without it no movie plays.
    CCompatScript compat;
    if (!compat.Load(CResources::Folder() + wxS("compat/quire-compat.js")))
        wxMessageOutputStderr().Printf(wxS("quire-viewer: the compatibility layer is missing from %s\n"),
                                       CResources::Folder());
    m_browserSettings.m_strCompatScript = compat.FrameScript(m_strLocale,
                                                             Quire::Viewer::CBookUrl::EngineUrlOfPath(playerFolder));

    CBookFiles files;
    files.AddRoot(m_session.m_strModuleFolder);
    files.AddRoot(playerFolder);
    files.AddFile(Quire::Viewer::CTempPage::PathIn(m_session.m_strCacheFolder));
    files.SetLegacyCodePage(m_session.m_strCodePage);
    CBookScheme::Register(files, m_strLocale);

    CQuireViewerDlg dialog(m_session, m_browserSettings);
    SetTopWindow(&dialog);
    s_bRan = true;
    dialog.Run();
    SetTopWindow(nullptr);
    return false;
}
