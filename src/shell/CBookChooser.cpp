/*
 * Shows a folder dialog that starts at the first recent book still on disk, or in the home
 * directory if none is left, and offers those books as shortcuts.
 */
#include "shell/CBookChooser.h"

#include "shell/CNativeWindow.h"
#include "shell/CTrace.h"

#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/utils.h>

// FIXME: this text goes through the message catalogue once there is one.
const wxString CBookChooser::TITLE = wxS("Open a book");

bool CBookChooser::Choose(const std::vector<wxString>& recentBooks, wxString& folder)
{
    std::vector<wxString> books;
    for (const wxString& book : recentBooks) {
        if (wxDirExists(book))
            books.push_back(book);
    }
    const wxString start = books.empty() ? wxGetHomeDir() : books.front();

    wxDirDialog chooser(nullptr, TITLE, start, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    CNativeWindow::AddFolderShortcuts(chooser, books);
    nlohmann::ordered_json recent = nlohmann::ordered_json::array();
    for (const wxString& book : books)
        recent.push_back(TraceText(book));
    // Written before ShowModal, which returns only when the reader has answered, so the trace
    // shows the dialog while it is still open.
    CTrace::Instance().Write({{"event", "book-chooser"}, {"title", TraceText(TITLE)}, {"folder", TraceText(start)},
                              {"recent", recent}});
    // On cancel `folder` keeps the caller's value.
    if (chooser.ShowModal() != wxID_OK)
        return false;
    folder = chooser.GetPath();
    return true;
}
