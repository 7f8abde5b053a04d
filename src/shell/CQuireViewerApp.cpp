#include "shell/CQuireViewerApp.h"

#include "commands/CTempPage.h"
#include "compat/CCompatScript.h"
#include "platform/GetCommonAppDataFolder.h"
#include "shell/CBookFiles.h"
#include "shell/CBookScheme.h"
#include "shell/CBookUrl.h"
#include "shell/CResources.h"
#include "shell/CTrace.h"
#include "shell/CQuireViewerDlg.h"

#include <wx/msgout.h>

bool CQuireViewerApp::s_bRan = false;

CQuireViewerApp::CQuireViewerApp(const wxString& moduleFolder, const wxString& bookName,
                                 const CLegacyCodePage& codePage, const wxString& locale)
    : m_strModuleFolder(moduleFolder)
    , m_strBookName(bookName)
    , m_codePage(codePage)
    , m_strLocale(locale)
{
}

bool CQuireViewerApp::OnInit()
{
    // The command line was read before the toolkit started; the base would
    // read it again and refuse the viewer's own options.
    SetAppName(wxS("quire-viewer"));
    SetAppDisplayName(m_strBookName);

    // The player lies beside the viewer; the scheme serves it with the book.
    const wxString playerFolder = CResources::Folder() + wxS("ruffle/");
    m_browserSettings.m_strDefaultCharset = m_codePage.m_strWebCharset;
    m_browserSettings.m_strPlayerUrl = CBookUrl::EngineUrlOfPath(playerFolder);
    // Whoever traces the viewer also sees what pages and the player log.
    m_browserSettings.m_bConsoleMessages = CTrace::Instance().IsOpen();
    CCompatScript compat;
    if (!compat.Load(CResources::Folder() + wxS("compat/quire-compat.js")))
        wxMessageOutputStderr().Printf(wxS("quire-viewer: the compatibility layer is missing from %s\n"), CResources::Folder());
    m_browserSettings.m_strCompatScript = compat.FrameScript(m_strLocale, m_browserSettings.m_strPlayerUrl);

    CBookFiles files;
    files.AddRoot(m_strModuleFolder);
    files.AddRoot(playerFolder);
    const wxString tempPage = Quire::Viewer::GetCommonAppDataFolder() + wxS("/") + Quire::Viewer::CTempPage::FOLDER_NAME
                              + wxS("/") + Quire::Viewer::CTempPage::FILE_NAME;
    files.AddFile(tempPage);
    CBookScheme::Register(files, m_strLocale);

    CQuireViewerDlg dialog(*this);
    SetTopWindow(&dialog);
    s_bRan = true;
    dialog.Run();
    SetTopWindow(nullptr);
    return false;
}
