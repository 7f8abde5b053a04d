/*
 * Picks the name to show for a book by trying the page title, the disc's label and the folder's
 * name in turn; blank text counts as none.
 */
#include "library/CBookTitle.h"

#include "platform/CFileLookup.h"
#include "platform/CIniFile.h"

#include <fstream>
#include <optional>

using Quire::Viewer::CFileLookup;

wxString CBookTitle::Of(const wxString& shownTitle, const wxString& bookFolder)
{
    // Trim changes the string in place, so it works on a copy.
    wxString title = shownTitle;
    if (!title.Trim(true).Trim(false).empty())
        return title;
    wxString folder = bookFolder;
    // Without this, "/media/cd/" would give an empty last part instead of "cd"; a lone "/" stays
    // as it is.
    while (folder.length() > 1 && folder.EndsWith(wxS("/")))
        folder.RemoveLast();
    title = AutorunLabel(folder);
    if (!title.empty())
        return title;
    return folder == wxS("/") ? folder : folder.AfterLast('/');
}

wxString CBookTitle::AutorunLabel(const wxString& folder)
{
    wxString file;
    if (!CFileLookup::Find(folder + wxS("/autorun.inf"), &file))
        return wxString();
    std::ifstream text(CFileLookup::ToFsPath(file), std::ios::binary);
    const std::optional<std::string> label = Quire::Viewer::CIniFile::Find(text, wxS("autorun"), wxS("label"));
    wxString result = label ? wxString::FromUTF8(*label) : wxString();
    return result.Trim(true).Trim(false);
}
