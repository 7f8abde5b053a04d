// quire-viewer: shows a packaged electronic book.

#include "platform/CFileLookup.h"
#include "shell/CLegacyCodePage.h"
#include "shell/CModuleLocation.h"
#include "shell/CQuireViewerApp.h"
#include "shell/CTrace.h"
#include "shell/CViewerOptions.h"

#include <wx/app.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#ifndef QUIRE_VERSION
// Stands in when the build passes no version, so --version still prints a line.
#define QUIRE_VERSION "unknown"
#endif

namespace {

// The error_code overload keeps a deleted or unreadable working folder from throwing; the path is
// then empty.
wxString CurrentFolder()
{
    std::error_code error;
    return Quire::Viewer::CFileLookup::FromFsPath(std::filesystem::current_path(error));
}

} // namespace

// Ends with 0 after help, version or a normal run, and with 2 for bad options, a book that isn't
// found or a trace that can't be opened.
int main(int argc, char** argv)
{
    // The options are read before the toolkit opens a display, so --help and
    // --version answer without one.
    const CViewerOptions options = CViewerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc),
                                                         std::getenv("QUIRE_VIEWER_TRACE"));
    switch (options.m_action) {
    case CViewerOptions::EAction::Help: std::cout << CViewerOptions::HelpText(); return 0;
    case CViewerOptions::EAction::Version: std::cout << "quire-viewer " << QUIRE_VERSION << '\n'; return 0;
    case CViewerOptions::EAction::UsageError:
        std::cerr << "quire-viewer: " << options.m_error << "\n"
                  << "usage: quire-viewer [--trace FILE] [--encoding NAME] [BOOK]\n";
        return 2;
    case CViewerOptions::EAction::Run: break;
    }

    CModuleLocation location;
    // With no book named, the program's own path decides which book is served, so a viewer started
    // as /cd/Atlas.exe serves the book Atlas from /cd/.
    if (options.m_strBook.empty()) {
        location = CModuleLocation::FromProgramPath(wxString::FromUTF8(argv[0]), CurrentFolder(),
                                                    CModuleLocation::SelfExecutable());
    } else if (!CModuleLocation::FromBookArgument(options.m_strBook, CurrentFolder(), location)) {
        std::cerr << "quire-viewer: no book at " << options.m_strBook.utf8_string() << '\n';
        return 2;
    }

    // Opened before the application exists, so that whatever is traced from its start-up onwards
    // has a file to go to.
    if (!options.m_strTrace.empty() && !CTrace::Instance().Open(options.m_strTrace)) {
        std::cerr << "quire-viewer: cannot write the trace to " << options.m_strTrace.utf8_string() << '\n';
        return 2;
    }

    const wxString locale = CLegacyCodePage::EnvironmentLocale();
    // An encoding named on the command line wins over the one the locale implies; the locale
    // itself is still handed to the application.
    const CLegacyCodePage codePage = options.m_strEncoding.empty() ? CLegacyCodePage::ForLocale(locale)
                                                                   : CLegacyCodePage::Named(options.m_strEncoding);

    // Must come from the heap, because wxEntry deletes it. That is why HasRun, asked afterwards,
    // is static.
    auto* app = new CQuireViewerApp(location.m_strModuleFolder, location.m_strBookName, codePage, locale);
    wxApp::SetInstance(app);
    const int result = wxEntry(argc, argv);
    // The application refuses to start its own loop once the viewer has run;
    // that is the normal end. (wxEntry has deleted the application by now.)
    const int code = CQuireViewerApp::HasRun() ? 0 : (result == 0 ? 1 : result);
    // A toolkit result of 0 without a run has become 1 here, so a viewer that showed nothing
    // doesn't report success.
    CTrace::Instance().Write({{"event", "exit"}, {"code", code}});
    return code;
}
