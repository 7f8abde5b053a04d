#include "commands/CShellExcuteCommand.h"

#include "address/CFileUrl.h"
#include "address/CUrlHost.h"
#include "commands/IViewerHost.h"
#include "platform/CFileLookup.h"
#include "request/CRequest.h"

#include <filesystem>

namespace Quire::Viewer {

namespace {

const wxString QUESTION_BANK_MARKER = wxString::FromUTF8("문제은행");
const wxString QUESTION_BANK_KEY = wxS("SOFTWARE\\Marovant\\Lectorium\\Praxa");
const wxString QUESTION_BANK_VALUE = wxS("Run Path");
const wxString QUESTION_BANK_PROGRAM = wxS("/Quizmo.exe");
const wxString QUESTION_BANK_MISSING = wxString::FromUTF8("문제은행 CD를 설치 해 주세요.");
const wxString FILE_NOT_FOUND = wxS("file not found.\r\n->%s");
// The Windows shell told of a file that no program opens; the desktop does not.
const wxString NO_PROGRAM_FOR_FILE = wxString::FromUTF8("이 파일을 열 수 있는 프로그램이 없습니다.\r\n->%s");

// `path` as it stands on disk, when it names a file; folders are not opened.
bool FindFile(const wxString& path, wxString& realPath)
{
    std::error_code error;
    return CFileLookup::Find(path, &realPath) && !std::filesystem::is_directory(CFileLookup::ToFsPath(realPath), error);
}

} // namespace

bool CShellExcuteCommand::IsWebLink(const CRequest* request)
{
    wxArrayString params;
    if (!request->GetParams(params))
        return false;
    return !CUrlHost::GetHostName(params[0]).empty() || params[0].Left(3).Lower() == wxS("www");
}

void CShellExcuteCommand::Execute(CRequest* request)
{
    const wxString url = request->GetUrl();
    wxArrayString params;
    if (IsWebLink(request) && request->GetParams(params)) {
        m_host.OpenWithDesktop(params[0], EOpenKind::WebAddress);
        return;
    }
    if (url.Contains(QUESTION_BANK_MARKER)) {
        OpenQuestionBank();
        return;
    }
    // Only a "#app:" link carries a command; without one the request is a
    // plain navigation whose text names the document.
    if (!request->Has(REQUEST_KEY_CMD)) {
        OpenNavigationTarget(url);
        return;
    }
    const wxString path = request->GetPath(m_host.GetPageFolder());
    OpenBookFile(path, path);
}

void CShellExcuteCommand::OpenQuestionBank()
{
    wxString folder;
    if (!m_host.ReadRegString(ERegistryRoot::LocalMachine, QUESTION_BANK_KEY, QUESTION_BANK_VALUE, folder)) {
        m_host.ShowMessage(QUESTION_BANK_MISSING, EMessageButtons::Ok);
        return;
    }
    // The program is started whether or not it is there; only its letter case
    // is looked up, as Windows ignored it.
    const wxString program = folder + QUESTION_BANK_PROGRAM;
    wxString realProgram;
    m_host.OpenWithDesktop(CFileLookup::Find(program, &realProgram) ? realProgram : program, EOpenKind::QuestionBank);
}

void CShellExcuteCommand::OpenBookFile(const wxString& path, const wxString& shownName)
{
    wxString realPath;
    if (!FindFile(path, realPath)) {
        m_host.ShowMessage(wxString::Format(FILE_NOT_FOUND, shownName), EMessageButtons::Ok);
        return;
    }
    if (!m_host.OpenWithDesktop(realPath, EOpenKind::BookFile))
        m_host.ShowMessage(wxString::Format(NO_PROGRAM_FOR_FILE, realPath), EMessageButtons::Ok);
}

void CShellExcuteCommand::OpenNavigationTarget(const wxString& url)
{
    if (!CFileUrl::IsFileUrl(url)) {
        m_host.OpenWithDesktop(url, EOpenKind::WebAddress);
        return;
    }
    wxString path;
    if (!CFileUrl::ToPath(url, path)) {
        m_host.ShowMessage(wxString::Format(FILE_NOT_FOUND, url), EMessageButtons::Ok);
        return;
    }
    OpenBookFile(path, url);
}

} // namespace Quire::Viewer
