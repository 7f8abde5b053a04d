/*
 * Asks the reader for a book's folder. Recent folders that still exist become shortcuts, and the
 * first of them is where the dialog starts, or the home folder if none is left.
 */
#include "startup/CBookChooser.h"

#include "toolkit/CNativeWindow.h"
#include "trace/CTrace.h"

#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/translation.h>
#include <wx/utils.h>

bool CBookChooser::Choose(const std::vector<wxString>& recentBooks, wxString& folder)
{
    std::vector<wxString> books;
    for (const wxString& book : recentBooks) {
        if (wxDirExists(book))
            books.push_back(book);
    }
    const wxString start = books.empty() ? wxGetHomeDir() : books.front();
    const wxString title = _("Open a book");

    wxDirDialog chooser(nullptr, title, start, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    CNativeWindow::AddFolderShortcuts(chooser, books);
    nlohmann::ordered_json recent = nlohmann::ordered_json::array();
    for (const wxString& book : books)
        recent.push_back(TraceText(book));
    // Written before ShowModal, which blocks until the reader answers, so the trace shows the
    // chooser even while it is open.
    CTrace::Instance().Write(
        {{"event", "book-chooser"}, {"title", TraceText(title)}, {"folder", TraceText(start)}, {"recent", recent}});
    if (chooser.ShowModal() != wxID_OK)
        return false;
    // Set only on OK; cancelling leaves the caller's folder untouched.
    folder = chooser.GetPath();
    return true;
}
