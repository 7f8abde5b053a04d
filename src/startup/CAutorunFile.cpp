/*
 * Finds the program that a CD's autorun.inf starts. The open= command is read from the file, cut
 * down to a relative path, and looked up on disk under the same folder, which yields the name as
 * it is really spelled.
 */
#include "startup/CAutorunFile.h"

#include "address/CBookPath.h"
#include "platform/CFileLookup.h"
#include "platform/CIniFile.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

using Quire::Viewer::CBookPath;
using Quire::Viewer::CFileLookup;

bool CAutorunFile::FindOpenProgram(const wxString& folder, wxString& program)
{
    wxString file;
    if (!CFileLookup::Find(CBookPath::Join(folder, wxS("autorun.inf")), &file))
        return false;
    std::ifstream text(CFileLookup::ToFsPath(file), std::ios::binary);
    const std::optional<std::string> command = Quire::Viewer::CIniFile::Find(text, wxS("autorun"), wxS("open"));
    // Names that are not UTF-8 could not match a name on disk anyway.
    const wxString relative = command ? ProgramOfCommand(wxString::FromUTF8(*command)) : wxString();
    wxString found;
    std::error_code error;
    // A folder of that name doesn't count, and an empty path would otherwise look up the CD's
    // folder itself.
    if (relative.empty() || !CFileLookup::Find(CBookPath::Join(folder, relative), &found)
        || !std::filesystem::is_regular_file(CFileLookup::ToFsPath(found), error))
        return false;
    program = found;
    return true;
}

wxString CAutorunFile::ProgramOfCommand(const wxString& command)
{
    wxString text = command;
    text.Trim(false).Trim(true);
    wxString program;
    // For example, "\Bin\My Book.exe" /s in quotes gives Bin/My Book.exe, while Book.exe /s gives
    // Book.exe.
    if (text.StartsWith(wxS("\""), &program))
        program = program.BeforeFirst('"');
    else
        program = text.BeforeFirst(' ').BeforeFirst('\t');
    program.Replace(wxS("\\"), wxS("/"));
    while (program.StartsWith(wxS("/")))
        program.Remove(0, 1);
    return program;
}
