#include "startup/CQuireViewerApp.h"

#include "address/CBookUrl.h"
#include "book/CBookDataFolder.h"
#include "book/CPageLocation.h"
#include "browser/CCookieJar.h"
#include "browser/CSharedWebProcess.h"
#include "browser/CUserDataStore.h"
#include "browser/CWindowOpenScript.h"
#include "commands/CTempPage.h"
#include "compat/CCompatScript.h"
#include "compat/CWindowsFonts.h"
#include "platform/CDesktopFonts.h"
#include "platform/GetCommonAppDataFolder.h"
#include "platform/GetUserDataFolder.h"
#include "platform/GetUserStateFolder.h"
#include "scheme/CBookFiles.h"
#include "scheme/CBookScheme.h"
#include "startup/CBookChooser.h"
#include "startup/CBookWebContext.h"
#include "startup/CDisplay.h"
#include "startup/CReaderTranslations.h"
#include "startup/CRecentBooks.h"
#include "toolkit/CNativeWindow.h"
#include "trace/CTrace.h"
#include "windows/CQuireViewerDlg.h"
#include "windows/CResources.h"

#include <wx/msgout.h>

#include <iostream>

bool CQuireViewerApp::s_bRan = false;
bool CQuireViewerApp::s_bChoseNoBook = false;

CQuireViewerApp::CQuireViewerApp(const CModuleLocation& location, EBookSource source, const CLegacyCodePage& codePage,
                                 const wxString& locale)
    : m_source(source)
    , m_codePage(codePage)
    , m_strLocale(locale)
{
    m_session.m_strModuleFolder = location.m_strModuleFolder;
    m_session.m_strBookName = location.m_strBookName;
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
    CReaderTranslations::Install();
    CNativeWindow::SetWindowClass(wxS(QUIRE_WINDOW_CLASS));

    if (m_source == EBookSource::Chooser && !ChooseBook()) {
        s_bChoseNoBook = true;
        return false;
    }
    if (m_source != EBookSource::ViewerFolder)
        RememberBook();

    // The player lies beside the viewer; the scheme serves it with the book.
    const wxString playerFolder = CResources::Folder() + wxS("ruffle/");
    m_browserSettings.m_strDefaultCharset = m_codePage.m_strWebCharset;
    m_browserSettings.m_strDialogCaption = m_session.m_strBookName;
    // Whoever traces the viewer also sees what pages and the player log.
    m_browserSettings.m_bConsoleMessages = CTrace::Instance().IsOpen();
    // The layer configures and loads the player too: without it no movie plays.
    CCompatScript compat;
    compat.UseCookiePrompt(CWindowOpenScript::PromptMessage(CWindowOpenScript::EPrompt::Cookies));
    compat.UseUserDataPrompt(CWindowOpenScript::PromptMessage(CWindowOpenScript::EPrompt::UserData));
    compat.UseClipboardPrompt(CWindowOpenScript::PromptMessage(CWindowOpenScript::EPrompt::Clipboard));
    compat.UseMoviePrintPrompt(CWindowOpenScript::PromptMessage(CWindowOpenScript::EPrompt::MoviePrint));
    compat.UseMessageBoxPrompt(CWindowOpenScript::PromptMessage(CWindowOpenScript::EPrompt::MessageBox));
    if (!compat.Load(CResources::Folder() + wxS("compat/quire-compat.js")))
        wxMessageOutputStderr().Printf(wxS("quire-viewer: the compatibility layer is missing from %s\n"),
                                       CResources::Folder());
    // Without a graphics device the pages are drawn without compositing, and
    // movies on a canvas: WebGL there runs on a software GL, slow to start.
    const bool graphicsDevice = CDisplay::HasGraphicsDevice();
    if (!graphicsDevice)
        CDisplay::DrawPagesWithoutCompositing();
    CBookFiles files;
    m_browserSettings.m_strCompatScript = compat.FrameScript(
        m_strLocale, Quire::Viewer::CBookUrl::EngineUrlOfPath(playerFolder),
        graphicsDevice ? CCompatScript::EMovieRenderer::PlayersChoice : CCompatScript::EMovieRenderer::Canvas,
        MovieFonts(playerFolder, files), m_codePage.m_strWebCharset);

    files.AddRoot(m_session.m_strModuleFolder);
    files.AddRoot(playerFolder);
    files.AddFile(Quire::Viewer::CTempPage::PathIn(m_session.m_strCacheFolder));
    files.SetLegacyCodePage(m_session.m_strCodePage);
    // Without a start page the window still goes to the last place looked,
    // and the page it shows there, like standard error, says what is amiss.
    CBookScheme::CMissingPage missingStartPage;
    if (!CPageLocation::HasStartPage(m_session.m_strModuleFolder, m_session.m_strBookName)) {
        missingStartPage.m_strPath = CPageLocation::ChooseStartPage(m_session.m_strModuleFolder,
                                                                    m_session.m_strBookName);
        missingStartPage.m_strText = CPageLocation::NoStartPageText(m_session.m_strModuleFolder,
                                                                    m_session.m_strBookName);
        std::cerr << "quire-viewer: " << missingStartPage.m_strText.utf8_string() << '\n';
    }
    // Every browser of the book keeps what its pages save apart from every
    // other book's.
    const CBookDataFolder dataFolder(Quire::Viewer::GetUserDataFolder(), Quire::Viewer::GetCommonAppDataFolder(),
                                     m_session.m_strModuleFolder);
    std::string failure;
    const bool keeps = dataFolder.Prepare(failure);
    if (!keeps)
        std::cerr << "quire-viewer: what the book saves cannot be kept (" << failure
                  << "); it lasts this reading only\n";
    WebKitWebContext* context = CBookWebContext::Make(keeps ? &dataFolder : nullptr);
    CSharedWebProcess::UseContext(context);
    m_browserSettings.m_pCookies = std::make_shared<CCookieJar>(keeps ? dataFolder.DataPath() + wxS("/cookies.json")
                                                                      : wxString());
    if (!m_browserSettings.m_pCookies->Load(failure))
        std::cerr << "quire-viewer: " << failure << "; the book's cookies last this reading only\n";
    m_browserSettings.m_pUserData =
        std::make_shared<CUserDataStore>(keeps ? dataFolder.DataPath() + wxS("/userdata.json") : wxString());
    if (!m_browserSettings.m_pUserData->Load(failure))
        std::cerr << "quire-viewer: " << failure << "; it lasts this reading only\n";
    CBookScheme::Register(context, files, m_strLocale, missingStartPage);

    CQuireViewerDlg dialog(m_session, m_browserSettings);
    SetTopWindow(&dialog);
    s_bRan = true;
    dialog.Run();
    SetTopWindow(nullptr);
    return false;
}

std::vector<CCompatScript::CMovieFont> CQuireViewerApp::MovieFonts(const wxString& playerFolder, CBookFiles& files)
{
    // The player reads every font it is given when each movie starts, so it
    // gets one family (4.7 MB a face for NanumGothic), regular and bold, and
    // only on pages whose movies draw device text (CMovieFontDemand). The
    // family serves every default the player falls back to, so each name a
    // movie uses (굴림, 바탕, _serif, the Japanese "_ゴシック"...) finds Hangul.
    using Quire::Viewer::CDesktopFonts;
    const struct {
        CDesktopFonts::EWeight weight;
        const char* address;
    } faces[] = {{CDesktopFonts::EWeight::Regular, "fonts/sans."}, {CDesktopFonts::EWeight::Bold, "fonts/sans-bold."}};
    std::vector<CCompatScript::CMovieFont> fonts;
    wxString regularFile;
    for (const auto& face : faces) {
        CDesktopFonts::CFontFile file;
        if (!CDesktopFonts::Find(CWindowsFonts::MovieFamily(), file, face.weight) || file.m_fullNames.empty()
            || file.m_strPath == regularFile)
            continue; // a family without a bold face answers with its regular one
        if (face.weight == CDesktopFonts::EWeight::Regular)
            regularFile = file.m_strPath;
        // A reserved address beside the player, not the file's own: a
        // request never names a place on disk, and the scheme serves just
        // this file.
        const wxString address = playerFolder + wxString::FromUTF8(face.address)
                                 + file.m_strPath.AfterLast('.').Lower();
        files.AddMovieFontAt(address, file.m_strPath);
        fonts.push_back({Quire::Viewer::CBookUrl::EngineUrlOfPath(address),
                         file.m_fullNames,
                         {"sans", "serif", "typewriter", "japaneseGothic", "japaneseGothicMono", "japaneseMincho"}});
    }
    return fonts;
}

bool CQuireViewerApp::ChooseBook()
{
    wxString folder;
    CModuleLocation location;
    const CRecentBooks recentBooks(Quire::Viewer::GetUserStateFolder());
    if (!CBookChooser::Choose(recentBooks.Load(), folder)
        || !CModuleLocation::FromBookArgument(folder, wxS("/"), location))
        return false;
    m_session.m_strModuleFolder = location.m_strModuleFolder;
    m_session.m_strBookName = location.m_strBookName;
    return true;
}

void CQuireViewerApp::RememberBook() const
{
    wxString folder = m_session.m_strModuleFolder;
    if (folder.length() > 1 && folder.EndsWith(wxS("/")))
        folder.RemoveLast();
    const wxString stateFolder = Quire::Viewer::GetUserStateFolder();
    if (!CRecentBooks(stateFolder).Add(folder))
        std::cerr << "quire-viewer: cannot keep the recent books in " << stateFolder.utf8_string() << '\n';
}
