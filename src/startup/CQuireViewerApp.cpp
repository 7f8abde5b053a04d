#include "startup/CQuireViewerApp.h"

#include "address/CBookUrl.h"
#include "book/CBookDataFolder.h"
#include "book/CBookEncoding.h"
#include "book/CPageLocation.h"
#include "browser/CCookieJar.h"
#include "browser/CDocumentNavigations.h"
#include "browser/CSharedWebProcess.h"
#include "browser/CUserDataStore.h"
#include "browser/CWindowOpenScript.h"
#include "commands/CTempPage.h"
#include "compat/CCompatScript.h"
#include "compat/CWindowsFonts.h"
#include "library/CBookPages.h"
#include "library/CBookPicture.h"
#include "library/CBookTitle.h"
#include "library/CDeadEndPage.h"
#include "library/CLibraryShelf.h"
#include "library/CLibraryWindow.h"
#include "platform/CCodePageEncoder.h"
#include "platform/CDesktopFonts.h"
#include "platform/GetCommonAppDataFolder.h"
#include "platform/GetExecutablePath.h"
#include "platform/GetUserDataFolder.h"
#include "platform/GetUserStateFolder.h"
#include "platform/RunProcess.h"
#include "scheme/CBookFiles.h"
#include "scheme/CBookScheme.h"
#include "startup/CBookWebContext.h"
#include "startup/CDisplay.h"
#include "toolkit/CNativeWindow.h"
#include "trace/CTrace.h"
#include "windows/CQuireViewerDlg.h"
#include "windows/CResources.h"

#include <wx/intl.h>
#include <wx/msgout.h>

#include <ctime>
#include <iostream>

bool CQuireViewerApp::s_bRan = false;
bool CQuireViewerApp::s_bChoseNoBook = false;
bool CQuireViewerApp::s_bShownElsewhere = false;

CQuireViewerApp::CQuireViewerApp(const CModuleLocation& location, EBookSource source, const CLegacyCodePage& codePage,
                                 bool codePageGiven, const wxString& locale)
    : m_source(source)
    , m_codePage(codePage)
    , m_bCodePageGiven(codePageGiven)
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
    CNativeWindow::SetWindowClass(wxS(QUIRE_WINDOW_CLASS));
    // Before the watcher, which then sees the icon.
    CNativeWindow::ShowMessageIcons();
    if (CTrace::Instance().IsOpen())
        CNativeWindow::WatchToolkitDialogs([](const wxString& kind, const wxString& title,
                                              const std::vector<wxString>& buttons, const wxString& icon) {
            nlohmann::ordered_json labels = nlohmann::ordered_json::array();
            for (const wxString& label : buttons)
                labels.push_back(TraceText(label));
            CTrace::Instance().Write({{"event", "toolkit-dialog"},
                                      {"widget", TraceText(kind)},
                                      {"title", TraceText(title)},
                                      {"buttons", labels},
                                      {"icon", TraceText(icon)}});
        });

    if (m_source == EBookSource::Library && !ChooseBook()) {
        s_bChoseNoBook = true;
        return false;
    }
    if (!ClaimBook()) {
        s_bShownElsewhere = true;
        return false;
    }

    // Every browser of the book keeps what its pages save apart from every
    // other book's.
    const CBookDataFolder dataFolder(Quire::Viewer::GetUserDataFolder(), Quire::Viewer::GetCommonAppDataFolder(),
                                     m_session.m_strModuleFolder);
    TakeKeptCodePage(dataFolder.DataPath());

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
    compat.UseTellPrompt(CWindowOpenScript::PromptMessage(CWindowOpenScript::EPrompt::Tell));
    // Only the end-to-end tests set this, to see a failed movie come back.
    if (const char* fault = std::getenv("QUIRE_VIEWER_MOVIE_FAULT"))
        compat.PlantMovieFault(fault);
    compat.UsePageExitPrompt(CWindowOpenScript::PromptMessage(CWindowOpenScript::EPrompt::PageExit));
    if (!compat.Load(CResources::Folder() + wxS("compat/quire-compat.js")))
        wxMessageOutputStderr().Printf(
            wxS("quire-viewer: %s\n"),
            wxString::Format(_("the compatibility layer is missing from %s"), CResources::Folder()));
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
    const bool hasStartPage = CPageLocation::HasStartPage(m_session.m_strModuleFolder, m_session.m_strBookName);
    if (!hasStartPage) {
        missingStartPage.m_strPath = CPageLocation::ChooseStartPage(m_session.m_strModuleFolder,
                                                                    m_session.m_strBookName);
        missingStartPage.m_strText = CPageLocation::NoStartPageText(m_session.m_strModuleFolder,
                                                                    m_session.m_strBookName);
        missingStartPage.m_strPage = DeadEndPage();
        std::cerr << "quire-viewer: " << missingStartPage.m_strText.utf8_string() << '\n';
    }
    // A link to a page the book lacks shows, where the page was to be, what
    // happened and the ways on.
    missingStartPage.m_isDocument = [](const wxString& engineUrl) { return CDocumentNavigations::Take(engineUrl); };
    missingStartPage.m_documentPage = [this](const wxString& path) { return MissingPage(path); };
    std::string failure;
    const bool keeps = dataFolder.Prepare(failure);
    if (!keeps)
        std::cerr << "quire-viewer: "
                  << wxString::Format(_("what the book saves cannot be kept (%s); it lasts this reading only"),
                                      wxString::FromUTF8(failure))
                         .utf8_string()
                  << '\n';
    WebKitWebContext* context = CBookWebContext::Make(keeps ? &dataFolder : nullptr);
    CSharedWebProcess::UseContext(context);
    m_browserSettings.m_pCookies = std::make_shared<CCookieJar>(keeps ? dataFolder.DataPath() + wxS("/cookies.json")
                                                                      : wxString());
    if (!m_browserSettings.m_pCookies->Load(failure))
        std::cerr << "quire-viewer: "
                  << wxString::Format(_("%s; the book's cookies last this reading only"), wxString::FromUTF8(failure))
                         .utf8_string()
                  << '\n';
    m_browserSettings.m_pUserData =
        std::make_shared<CUserDataStore>(keeps ? dataFolder.DataPath() + wxS("/userdata.json") : wxString());
    if (!m_browserSettings.m_pUserData->Load(failure))
        std::cerr << "quire-viewer: "
                  << wxString::Format(_("%s; it lasts this reading only"), wxString::FromUTF8(failure)).utf8_string()
                  << '\n';
    CBookScheme::Register(context, files, m_strLocale, missingStartPage);

    CQuireViewerDlg dialog(m_session, m_browserSettings);
    ServeLibrary(dialog, hasStartPage);
    ServeEncodings(dialog, dataFolder.DataPath(), keeps);
    if (keeps && hasStartPage)
        dialog.KeepReadingPlace(dataFolder.DataPath(), Quire::Viewer::CTempPage::PathIn(m_session.m_strCacheFolder),
                                CLibraryShelf(Quire::Viewer::GetUserStateFolder()).ContinuesAlways());
    SetTopWindow(&dialog);
    s_bRan = true;
    m_pDialog = &dialog;
    dialog.Run();
    m_pDialog = nullptr;
    SetTopWindow(nullptr);
    return false;
}

void CQuireViewerApp::TakeKeptCodePage(const wxString& dataFolder)
{
    if (m_bCodePageGiven)
        return;
    const wxString kept = CBookEncoding(dataFolder).Load();
    const CLegacyCodePage codePage = CLegacyCodePage::Named(kept);
    if (kept.empty() || !Quire::Viewer::CCodePageEncoder::IsKnown(codePage.m_strIconvName))
        return;
    m_codePage = codePage;
    m_bCodePageKept = true;
    m_session.m_strCodePage = codePage.m_strIconvName;
}

void CQuireViewerApp::ServeEncodings(CQuireViewerDlg& dialog, const wxString& dataFolder, bool keeps)
{
    const wxString chosen = m_bCodePageGiven || m_bCodePageKept ? m_codePage.m_strIconvName : CMainWindowBar::AUTOMATIC;
    dialog.OfferEncodings(chosen, [this, dataFolder, keeps](const wxString& value) {
        const bool automatic = value == CMainWindowBar::AUTOMATIC;
        const CLegacyCodePage codePage = automatic ? CLegacyCodePage::ForLocale(m_strLocale)
                                                   : CLegacyCodePage::Named(value);
        if (keeps && !CBookEncoding(dataFolder).Save(automatic ? wxString() : value))
            std::cerr << "quire-viewer: "
                      << wxString::Format(_("cannot keep the text encoding in %s"), dataFolder).utf8_string() << '\n';
        // Pages from now on; the movies' texts and the book's file names
        // follow at the next start.
        m_codePage = codePage;
        m_session.m_strCodePage = codePage.m_strIconvName;
        m_browserSettings.m_strDefaultCharset = codePage.m_strWebCharset;
        return codePage.m_strWebCharset;
    });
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

namespace {

CLibraryWindow::CSettings LibrarySettings()
{
    CLibraryWindow::CSettings settings;
    settings.m_strStateFolder = Quire::Viewer::GetUserStateFolder();
    // A medium holds a book when the viewer would find a start page on it.
    settings.m_isBook = [](const wxString& folder) {
        CModuleLocation location;
        return CModuleLocation::FromBookArgument(folder, wxS("/"), location)
               && CPageLocation::HasStartPage(location.m_strModuleFolder, location.m_strBookName);
    };
    return settings;
}

} // namespace

bool CQuireViewerApp::ChooseBook()
{
    wxString book;
    CModuleLocation location;
    CLibraryWindow library(nullptr, LibrarySettings());
    SetTopWindow(&library);
    const bool chosen = library.Choose(book);
    SetTopWindow(nullptr);
    if (!chosen || !CModuleLocation::FromBookArgument(book, wxS("/"), location))
        return false;
    m_session.m_strModuleFolder = location.m_strModuleFolder;
    m_session.m_strBookName = location.m_strBookName;
    return true;
}

bool CQuireViewerApp::ClaimBook()
{
    using Quire::Viewer::CBookInstance;
    const wxString bookId = CBookDataFolder::IdOf(m_session.m_strModuleFolder);
    const CBookInstance::EClaim claim = m_instance.Claim(wxS(QUIRE_APP_ID), bookId, [this] {
        // Another start of this book: its window comes forward instead.
        if (!m_pDialog)
            return;
        m_pDialog->Iconize(false);
        m_pDialog->Raise();
        CTrace::Instance().Write({{"event", "raised"}});
    });
    const char* names[] = {"owned", "elsewhere", "no-bus"};
    const nlohmann::ordered_json event = {{"event", "book-instance"},
                                          {"name", TraceText(CBookInstance::NameOf(wxS(QUIRE_APP_ID), bookId))},
                                          {"claim", names[static_cast<int>(claim)]}};
    if (claim == CBookInstance::EClaim::Elsewhere) {
        CTrace::Instance().Write(event);
        return false;
    }
    // The book's start comes first in the trace, as it always has.
    CallAfter([event] { CTrace::Instance().Write(event); });
    return true;
}

void CQuireViewerApp::ServeLibrary(CQuireViewerDlg& dialog, bool hasStartPage)
{
    // Only a book that opened joins the library; a viewer lying in its
    // book keeps nothing, as before there was a library.
    if (hasStartPage && m_source != EBookSource::ViewerFolder)
        dialog.m_onStartPageShown = [this](const wxString& title, const wxImage& picture) {
            RememberBook(title, picture);
        };
    // A window that could not start its book has nothing to keep once
    // another book has opened.
    dialog.m_onShowLibrary = [this, &dialog, hasStartPage] {
        wxString book;
        CLibraryWindow library(&dialog, LibrarySettings());
        if (library.Choose(book) && OpenInAnotherViewer(book) && !hasStartPage)
            dialog.Close();
    };
    dialog.m_onOpenAnotherBook = [this, &dialog, hasStartPage] {
        wxString book;
        if (CLibraryWindow::ChooseFile(&dialog, Quire::Viewer::GetUserStateFolder(), book) && OpenInAnotherViewer(book)
            && !hasStartPage)
            dialog.Close();
    };
    // The ways out of a missing start page, or of any page the book lacks.
    dialog.OfferWaysOut(wxString::FromUTF8(CDeadEndPage::LINK_ANOTHER_BOOK),
                        wxString::FromUTF8(CDeadEndPage::LINK_LIBRARY));
}

wxString CQuireViewerApp::DeadEndPage() const
{
    const wxString& folder = m_session.m_strModuleFolder;
    std::vector<wxString> lookedFor;
    for (const wxString& candidate : CPageLocation::StartPageCandidates(folder, m_session.m_strBookName))
        lookedFor.push_back(candidate.Mid(folder.length()));
    const std::vector<CBookPages::CPage> pages = CBookPages::Find(folder);
    nlohmann::ordered_json found = nlohmann::ordered_json::array();
    for (const CBookPages::CPage& page : pages)
        found.push_back({{"title", TraceText(page.m_strTitle)}, {"path", TraceText(page.m_strPath)}});
    CTrace::Instance().Write({{"event", "dead-end"},
                              {"kind", pages.empty() ? "not-a-book" : "no-start-page"},
                              {"folder", TraceText(folder)},
                              {"heading", TraceText(CDeadEndPage::Heading(!pages.empty()))},
                              {"pages", found}});
    return CDeadEndPage::Html(CBookTitle::Of(wxString(), folder), folder, lookedFor, pages);
}

wxString CQuireViewerApp::MissingPage(const wxString& path) const
{
    const wxString& folder = m_session.m_strModuleFolder;
    CTrace::Instance().Write({{"event", "dead-end"},
                              {"kind", "missing-page"},
                              {"folder", TraceText(folder)},
                              {"heading", TraceText(CDeadEndPage::MissingPageHeading())},
                              {"pages", nlohmann::ordered_json::array()},
                              {"looked_for", TraceText(path)}});
    // Captioned with the book's name, as its start page gives it.
    const wxString startPage = CPageLocation::ChooseStartPage(folder, m_session.m_strBookName);
    return CDeadEndPage::MissingPageHtml(CBookTitle::Of(CBookPages::TitleOf(startPage), folder), folder, path);
}

bool CQuireViewerApp::OpenInAnotherViewer(const wxString& book) const
{
    wxArrayString argv;
    argv.Add(Quire::Viewer::GetExecutablePath());
    if (CTrace::Instance().IsOpen()) {
        argv.Add(wxS("--trace"));
        argv.Add(CTrace::Instance().Path());
    }
    argv.Add(wxS("--"));
    argv.Add(book);
    const bool started = Quire::Viewer::RunProcess(argv, false, 0, nullptr);
    CTrace::Instance().Write({{"event", "open-book"}, {"book", TraceText(book)}, {"ok", started}});
    if (!started)
        std::cerr << "quire-viewer: cannot start a viewer for " << book.utf8_string() << '\n';
    return started;
}

void CQuireViewerApp::RememberBook(const wxString& title, const wxImage& picture) const
{
    wxString folder = m_session.m_strModuleFolder;
    if (folder.length() > 1 && folder.EndsWith(wxS("/")))
        folder.RemoveLast();
    const wxString stateFolder = Quire::Viewer::GetUserStateFolder();
    const bool kept = CLibraryShelf(stateFolder).Record(folder, title, std::time(nullptr));
    const bool pictured = CBookPicture::Save(picture, folder);
    CTrace::Instance().Write(
        {{"event", "library-book"}, {"folder", TraceText(folder)}, {"title", TraceText(title)}, {"picture", pictured}});
    if (!kept)
        std::cerr << "quire-viewer: " << wxString::Format(_("cannot keep the library in %s"), stateFolder).utf8_string()
                  << '\n';
}
