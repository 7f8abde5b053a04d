#include "library/CBookPick.h"

#include "platform/CFileLookup.h"

#include <filesystem>
#include <system_error>

using Quire::Viewer::CFileLookup;

bool CBookPick::BookOf(const wxString& picked, wxString& book)
{
    wxString path = picked;
    while (path.length() > 1 && path.EndsWith(wxS("/")))
        path.RemoveLast();
    const std::filesystem::path fsPath = CFileLookup::ToFsPath(path);
    std::error_code error;
    if (std::filesystem::is_directory(fsPath, error)) {
        book = path;
        return true;
    }
    if (!std::filesystem::is_regular_file(fsPath, error))
        return false;
    const wxString name = path.AfterLast('/').Lower();
    const wxString folder = path.BeforeLast('/').empty() ? wxString(wxS("/")) : path.BeforeLast('/');
    if (name.EndsWith(wxS(".exe"))) {
        book = path;
        return true;
    }
    if (name == wxS("autorun.inf")) {
        book = folder;
        return true;
    }
    if (!name.EndsWith(wxS(".htm")) && !name.EndsWith(wxS(".html")))
        return false;
    // A start page "EBook.htm" lies in a folder named like the book's
    // program, which lies beside that folder.
    wxString program;
    if (name == wxS("ebook.htm") && CFileLookup::Find(folder + wxS(".exe"), &program)) {
        book = program;
        return true;
    }
    // The page stands for the book as its program would: the viewer lies
    // beside it under its name, so the page is the start page unless the
    // folder's intro.htm comes first.
    book = path;
    return true;
}
