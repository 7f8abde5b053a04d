#include "shell/CQuireViewerApp.h"

#include "commands/CTempPage.h"
#include "platform/GetCommonAppDataFolder.h"
#include "shell/CBookFiles.h"
#include "shell/CBookScheme.h"
#include "shell/CPageLocation.h"
#include "address/CBookUrl.h"
#include "shell/CResources.h"
#include "shell/CTrace.h"
#include "shell/CQuireViewerDlg.h"

#include <iostream>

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
    // wxGTK names the class of every window after the display name, and the
    // desktop entry finds the viewer's windows by one class whatever the
    // book. Message boxes are captioned with the book name by the host.
    SetAppDisplayName(wxS(QUIRE_WINDOW_CLASS));

    // The player lies beside the viewer; the scheme serves it with the book.
    const wxString playerFolder = CResources::Folder() + wxS("ruffle/");
    m_browserSettings.m_strDefaultCharset = m_codePage.m_strWebCharset;
    m_browserSettings.m_strPlayerUrl = Quire::Viewer::CBookUrl::EngineUrlOfPath(playerFolder);
    // Whoever traces the viewer also sees what pages and the player log.
    m_browserSettings.m_bConsoleMessages = CTrace::Instance().IsOpen();

    CBookFiles files;
    files.AddRoot(m_session.m_strModuleFolder);
    files.AddRoot(playerFolder);
    files.AddFile(Quire::Viewer::CTempPage::PathIn(m_session.m_strCacheFolder));
    // Without a start page the window still goes to the last place looked,
    // and the page it shows there, like standard error, says what is amiss.
    CBookScheme::CMissingPage missingStartPage;
    if (!CPageLocation::HasStartPage(m_session.m_strModuleFolder, m_session.m_strBookName)) {
        missingStartPage.m_strPath = CPageLocation::ChooseStartPage(m_session.m_strModuleFolder, m_session.m_strBookName);
        missingStartPage.m_strText = CPageLocation::NoStartPageText(m_session.m_strModuleFolder, m_session.m_strBookName);
        std::cerr << "quire-viewer: " << missingStartPage.m_strText.utf8_string() << '\n';
    }
    CBookScheme::Register(files, m_strLocale, missingStartPage);

    CQuireViewerDlg dialog(m_session, m_browserSettings);
    SetTopWindow(&dialog);
    s_bRan = true;
    dialog.Run();
    SetTopWindow(nullptr);
    return false;
}
