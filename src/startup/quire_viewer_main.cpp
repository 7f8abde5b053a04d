// quire-viewer: shows a packaged electronic book.

#include "book/CBookDataFolder.h"
#include "platform/CCodePageEncoder.h"
#include "platform/CFileLookup.h"
#include "platform/CLegacyCodePage.h"
#include "platform/GetCommonAppDataFolder.h"
#include "platform/GetUserDataFolder.h"
#include "resources/CInstallLayout.h"
#include "startup/CDisplay.h"
#include "startup/CFontAliases.h"
#include "startup/CModuleLocation.h"
#include "startup/CQuireViewerApp.h"
#include "startup/CReaderTranslations.h"
#include "startup/CViewerOptions.h"
#include "trace/CTrace.h"

#include <wx/app.h>
#include <wx/intl.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#ifndef QUIRE_VERSION
#define QUIRE_VERSION "unknown"
#endif
#ifndef QUIRE_WINDOW_CLASS
#error "QUIRE_WINDOW_CLASS names the viewer's windows for the desktop entry"
#endif

namespace {

// One line of the viewer's own on `out`, after the program's name.
void Say(std::ostream& out, const wxString& text)
{
    out << "quire-viewer: " << text.utf8_string() << '\n';
}

wxString CurrentFolder()
{
    std::error_code error;
    return Quire::Viewer::CFileLookup::FromFsPath(std::filesystem::current_path(error));
}

// Removes what the book at `book` saved; the exit code.
int ForgetBook(const wxString& book)
{
    CModuleLocation location;
    if (!CModuleLocation::FromBookArgument(book, CurrentFolder(), location)) {
        Say(std::cerr, wxString::Format(_("no book at %s"), book));
        return 2;
    }
    const CBookDataFolder folder(Quire::Viewer::GetUserDataFolder(), Quire::Viewer::GetCommonAppDataFolder(),
                                 location.m_strModuleFolder);
    const wxString& bookFolder = folder.BookFolder();
    if (!folder.Exists()) {
        Say(std::cout, wxString::Format(_("nothing is kept for the book in %s"), bookFolder));
        return 0;
    }
    std::string failure;
    if (!folder.Forget(failure)) {
        Say(std::cerr, wxString::FromUTF8(failure));
        return 1;
    }
    Say(std::cout, wxString::Format(_("forgot what the book in %s saved: removed %s and %s"), bookFolder,
                                    folder.DataPath(), folder.CachePath()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The reader's locale, before GTK starts: wxWidgets keeps GTK from
    // setting it, and GTK's, WebKit's and GStreamer's own texts (buttons,
    // dialogs, menus) would then stay English whatever the reader's language.
    std::setlocale(LC_ALL, "");
    // Numbers the viewer writes for itself (the trace, page scripts, zoom
    // factors) keep the one form every reader of them expects.
    std::setlocale(LC_NUMERIC, "C");
    CReaderTranslations::Install();

    // The options are read before the toolkit opens a display, so --help and
    // --version answer without one.
    const CViewerOptions options = CViewerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc),
                                                         std::getenv("QUIRE_VIEWER_TRACE"));
    switch (options.m_action) {
    case CViewerOptions::EAction::Help: std::cout << CViewerOptions::HelpText(); return 0;
    case CViewerOptions::EAction::Version: std::cout << "quire-viewer " << QUIRE_VERSION << '\n'; return 0;
    case CViewerOptions::EAction::UsageError:
        Say(std::cerr, wxString::FromUTF8(options.m_error));
        std::cerr << CViewerOptions::UsageText();
        return 2;
    case CViewerOptions::EAction::Forget: return ForgetBook(options.m_strBook);
    case CViewerOptions::EAction::Run: break;
    }

    const wxString locale = CLegacyCodePage::EnvironmentLocale();
    const CLegacyCodePage codePage = options.m_strEncoding.empty() ? CLegacyCodePage::ForLocale(locale)
                                                                   : CLegacyCodePage::Named(options.m_strEncoding);
    if (!options.m_strEncoding.empty() && !Quire::Viewer::CCodePageEncoder::IsKnown(codePage.m_strIconvName)) {
        Say(std::cerr, wxString::Format(_("unknown encoding %s"), options.m_strEncoding));
        return 2;
    }

    // An installed viewer's own folder is the installation's bin/, not a
    // book: without a book it shows the library.
    CModuleLocation location;
    CQuireViewerApp::EBookSource source = CQuireViewerApp::EBookSource::CommandLine;
    if (!options.m_strBook.empty()) {
        if (!CModuleLocation::FromBookArgument(options.m_strBook, CurrentFolder(), location)) {
            Say(std::cerr, wxString::Format(_("no book at %s"), options.m_strBook));
            return 2;
        }
    } else if (options.m_bLibrary || CInstallLayout::OfThisProgram().IsInstalled()) {
        source = CQuireViewerApp::EBookSource::Library;
    } else {
        source = CQuireViewerApp::EBookSource::ViewerFolder;
        location = CModuleLocation::FromProgramPath(wxString::FromUTF8(argv[0]), CurrentFolder(),
                                                    CModuleLocation::SelfExecutable());
    }

    if (!options.m_strTrace.empty() && !CTrace::Instance().Open(options.m_strTrace)) {
        Say(std::cerr, wxString::FromUTF8(CTrace::Instance().Failure()));
        return 2;
    }

    // Before the toolkit asks for its first font: pages naming Windows fonts
    // get the families that stand in for them, in every web process too.
    if (!CFontAliases::Install(Quire::Viewer::GetCommonAppDataFolder()))
        Say(std::cerr, _("cannot write the font aliases; pages keep the desktop's fonts"));

    std::string displayFailure;
    if (!CDisplay::Open(QUIRE_WINDOW_CLASS, displayFailure)) {
        Say(std::cerr, wxString::FromUTF8(displayFailure));
        CTrace::Instance().Write({{"event", "exit"}, {"code", 1}});
        return 1;
    }

    auto* app = new CQuireViewerApp(location, source, codePage, !options.m_strEncoding.empty(), locale);
    wxApp::SetInstance(app);
    const int result = wxEntry(argc, argv);
    // The application refuses to start its own loop once the viewer has run,
    // once the reader chose no book, or once the book's own viewer came
    // forward; those are the normal ends.
    // (wxEntry has deleted the application by now.)
    const bool normalEnd = CQuireViewerApp::HasRun() || CQuireViewerApp::ChoseNoBook()
                           || CQuireViewerApp::ShownElsewhere();
    const int code = normalEnd ? 0 : (result == 0 ? 1 : result);
    CTrace::Instance().Write({{"event", "exit"}, {"code", code}});
    return code;
}
