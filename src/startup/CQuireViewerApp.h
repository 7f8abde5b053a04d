#pragma once

#include "book/CBookSession.h"
#include "browser/CExplorer_viewer.h"
#include "compat/CCompatScript.h"
#include "platform/CBookInstance.h"
#include "platform/CLegacyCodePage.h"
#include "startup/CModuleLocation.h"

#include <wx/app.h>

#include <vector>

class CBookFiles;
class CLibraryWindow;
class CQuireViewerDlg;
class wxImage;

// The application: it holds the book's session shared by the viewer and the
// commands, and runs the viewer dialog as its main window.
class CQuireViewerApp : public wxApp {
public:
    // Where the book comes from: the folder the viewer lies in (as on a
    // book's CD), the command line, or the reader, who picks it in the
    // library. Books from the command line or the library join the library
    // once their start page has been shown.
    enum class EBookSource { ViewerFolder, CommandLine, Library };

    // `location` is the book's, unless the reader is to choose one.
    // `codePage` is the one given on the command line (`codePageGiven`),
    // which the one kept for the book never overrides, or the locale's.
    CQuireViewerApp(const CModuleLocation& location, EBookSource source, const CLegacyCodePage& codePage,
                    bool codePageGiven, const wxString& locale);

    // Runs the viewer dialog modally; false, as the process ends with it.
    bool OnInit() override;

    // Whether a viewer dialog ran in this process.
    static bool HasRun() { return s_bRan; }

    // Whether the reader was asked for a book and chose none.
    static bool ChoseNoBook() { return s_bChoseNoBook; }

    // Whether the book was open in another viewer, which came forward.
    static bool ShownElsewhere() { return s_bShownElsewhere; }

private:
    bool ChooseBook();
    // Claims the book for this viewer; false when another viewer shows it.
    bool ClaimBook();
    void ServeLibrary(CQuireViewerDlg& dialog, bool hasStartPage);
    // The code page kept for the book in `dataFolder`, unless one was given.
    void TakeKeptCodePage(const wxString& dataFolder);
    // The header bar's choice of text encoding, kept in `dataFolder` when
    // `keeps`.
    void ServeEncodings(CQuireViewerDlg& dialog, const wxString& dataFolder, bool keeps);
    // Opens `book`, chosen from the book on display, in a viewer of its own;
    // false when that viewer could not start.
    bool OpenInAnotherViewer(const wxString& book) const;
    // The page shown in place of a missing start page, in the reader's
    // language, with the pages the folder holds.
    wxString DeadEndPage() const;
    // The page in place of a document of the book not found at `path`.
    wxString MissingPage(const wxString& path) const;
    // The desktop's fonts for the player's device text, added to `files`
    // under reserved addresses in `playerFolder`.
    static std::vector<CCompatScript::CMovieFont> MovieFonts(const wxString& playerFolder, CBookFiles& files);
    void RememberBook(const wxString& title, const wxImage& picture) const;

    CBookSession m_session;
    Quire::Viewer::CBookInstance m_instance;
    CQuireViewerDlg* m_pDialog = nullptr; // while it runs
    EBookSource m_source;
    CLegacyCodePage m_codePage;
    bool m_bCodePageGiven;
    bool m_bCodePageKept = false;
    CBrowserSettings m_browserSettings;
    wxString m_strLocale;
    static bool s_bRan;
    static bool s_bChoseNoBook;
    static bool s_bShownElsewhere;
};
