/*
 * Works out the book's name and folder from the path the program was started by, so a renamed or
 * linked program selects another book. The path is made absolute first, then cut at its last
 * slash.
 */
#include "shell/CModuleLocation.h"

#include "platform/CFileLookup.h"

#include <filesystem>
#include <system_error>

CModuleLocation CModuleLocation::FromProgramPath(const wxString& firstToken,
                                                 const wxString& currentFolder,
                                                 const wxString& selfExecutable)
{
    wxString program = firstToken;
    // A name without a slash says nothing about its folder, so the executable's own path replaces
    // it.
    if (!program.Contains(wxS("/")))
        program = selfExecutable;
    else if (!program.StartsWith(wxS("/")))
        program = currentFolder + (currentFolder.EndsWith(wxS("/")) ? wxS("") : wxS("/")) + program;

    const int lastSeparator = program.Find('/', true);
    const wxString fileName = program.Mid(lastSeparator + 1);
    // The extension is dropped when there is one; a leading dot starts a
    // name, not an extension.
    const int dot = fileName.Find('.', true);

    CModuleLocation location;
    // "Atlas.bin" gives "Atlas", while ".atlas" has its dot at 0 and stays whole.
    location.m_strBookName = dot > 0 ? fileName.Left(dot) : fileName;
    location.m_strModuleFolder = program.Left(lastSeparator) + wxS("/");
    return location;
}

wxString CModuleLocation::SelfExecutable()
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? wxString() : Quire::Viewer::CFileLookup::FromFsPath(path);
}
