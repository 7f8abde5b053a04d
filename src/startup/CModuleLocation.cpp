#include "startup/CModuleLocation.h"

#include "address/CBookPath.h"
#include "book/CPageLocation.h"
#include "platform/CFileLookup.h"
#include "platform/GetExecutablePath.h"
#include "startup/CAutorunFile.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

const wxString UPDATE_AGENT = wxS("ZODaziviDoviz.exe");

// Of the programs in a book's folder (names without ".exe"), the one that
// names the book: the one whose start page exists (a CD holds an installer
// too), else the only one; empty when none or several qualify.
wxString BookProgram(const wxString& moduleFolder, const std::vector<wxString>& programs)
{
    std::vector<wxString> withStartPage;
    for (const wxString& program : programs) {
        if (CPageLocation::HasStartPage(moduleFolder, program))
            withStartPage.push_back(program);
    }
    if (withStartPage.size() == 1)
        return withStartPage.front();
    return programs.size() == 1 ? programs.front() : wxString();
}

} // namespace

CModuleLocation CModuleLocation::FromProgramPath(const wxString& firstToken, const wxString& currentFolder,
                                                 const wxString& selfExecutable)
{
    wxString program = firstToken;
    if (!program.Contains(wxS("/")))
        program = selfExecutable;
    else if (!Quire::Viewer::CBookPath::IsAbsolute(program))
        program = Quire::Viewer::CBookPath::Join(currentFolder, program);

    const int lastSeparator = program.Find('/', true);
    const wxString fileName = program.Mid(lastSeparator + 1);
    // The extension is dropped when there is one; a leading dot starts a
    // name, not an extension.
    const int dot = fileName.Find('.', true);

    CModuleLocation location;
    location.m_strBookName = dot > 0 ? fileName.Left(dot) : fileName;
    location.m_strModuleFolder = program.Left(lastSeparator) + wxS("/");
    return location;
}

bool CModuleLocation::FromBookArgument(const wxString& book, const wxString& currentFolder, CModuleLocation& location)
{
    wxString path = book;
    if (!Quire::Viewer::CBookPath::IsAbsolute(path))
        path = Quire::Viewer::CBookPath::Join(currentFolder, path);
    while (path.length() > 1 && path.EndsWith(wxS("/")))
        path.RemoveLast();

    const auto fsPath = Quire::Viewer::CFileLookup::ToFsPath(path);
    std::error_code error;
    if (std::filesystem::is_regular_file(fsPath, error)) {
        location = FromProgramPath(path, currentFolder, wxString());
        return true;
    }
    if (!std::filesystem::is_directory(fsPath, error))
        return false;

    // A CD's root: the program its autorun.inf starts is the book's viewer.
    wxString autorunProgram;
    if (CAutorunFile::FindOpenProgram(path, autorunProgram)) {
        location = FromProgramPath(autorunProgram, currentFolder, wxString());
        return true;
    }

    std::vector<wxString> programs;
    for (std::filesystem::directory_iterator it(fsPath, error); !error && it != std::filesystem::directory_iterator();
         it.increment(error)) {
        const wxString name = Quire::Viewer::CFileLookup::FromFsPath(it->path().filename());
        // The update agent lies beside every book's viewer program; it never
        // names the book.
        if (name.Lower().EndsWith(wxS(".exe")) && name.length() > 4 && name.CmpNoCase(UPDATE_AGENT) != 0
            && it->is_regular_file(error))
            programs.push_back(name.Left(name.length() - 4));
    }
    location.m_strModuleFolder = path == wxS("/") ? path : path + wxS("/");
    location.m_strBookName = BookProgram(location.m_strModuleFolder, programs);
    if (location.m_strBookName.empty())
        location.m_strBookName = path.AfterLast('/');
    return true;
}

wxString CModuleLocation::SelfExecutable()
{
    return Quire::Viewer::GetExecutablePath();
}
