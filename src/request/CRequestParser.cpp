/*
 * Splits a navigation text into the fields of a request record and picks the command that serves
 * it. Parse fills the record and keeps a pointer to it; SelectCommand reads it back through that
 * pointer, tests in a fixed order and stops at the first match; CreateCommand turns the choice
 * into an object. The record must therefore outlive the selection calls, and Parse must come
 * first.
 */
#include "request/CRequestParser.h"

#include "address/CAppLink.h"
#include "commands/CExitCommand.h"
#include "commands/COpenFolderCommand.h"
#include "commands/CPopupCommand.h"
#include "commands/CShellExcuteCommand.h"
#include "commands/CUpdateCommand.h"
#include "commands/IViewerHost.h"
#include "platform/CFileLookup.h"
#include "request/RequestOrigin.h"

#include <utility>

namespace Quire::Viewer {

namespace {

// The query rule: the last "?" counts when the five characters before it (or
// the first five of the text, when fewer precede it) hold a ".".
bool FindQuery(const wxString& text, wxString& query)
{
    const int mark = text.Find('?', true);
    if (mark == wxNOT_FOUND)
        return false;
    // For "a.htm?x=1" the mark is at 5 and the window is "a.htm", so the query is "x=1". For
    // "a.xhtml?x=1" the window is "xhtml", which has no ".", so there is no query.
    const wxString window = mark >= 5 ? text.Mid(mark - 5, 5) : text.Left(5);
    if (!window.Contains(wxS(".")))
        return false;
    query = text.Mid(mark + 1);
    return true;
}

} // namespace

bool CRequestParser::Parse(const wxString& navigationText, CRequest* request)
{
    m_pRequest = request;
    wxString query;
    if (FindQuery(navigationText, query))
        request->SetQuery(std::move(query));
    request->SetUrl(navigationText);
    wxString command;
    wxString params;
    if (SplitAppLink(navigationText, command, params)) {
        request->SetCmd(std::move(command));
        request->SetParams(std::move(params));
    }
    return true;
}

bool CRequestParser::SplitAppLink(const wxString& navigationText, wxString& command, wxString& params)
{
    const size_t marker = CAppLink::Find(navigationText);
    if (marker == wxString::npos)
        return false;
    const size_t commandStart = marker + CAppLink::MARKER.length();
    const size_t commandEnd = navigationText.find('@', commandStart);
    // Without an "@" after the marker the command stays empty and matches no command name, yet the
    // text still counts as an app link.
    command = commandEnd == wxString::npos ? wxString()
                                           : navigationText.substr(commandStart, commandEnd - commandStart);
    // The parameters follow the first "@" of the whole text, which for
    // ordinary links is the one after the command.
    const size_t firstAt = navigationText.find('@');
    // With an earlier "@" the two parts overlap: "a@b#app:exit@1" gives the command "exit" but the
    // parameters "b#app:exit@1".
    wxString rest = firstAt == wxString::npos ? wxString() : navigationText.substr(firstAt + 1);
    params.swap(rest); // wxString cannot move; a long text is not copied twice
    return true;
}

ECommandKind CRequestParser::SelectCommand(const wxString& pageFolder) const
{
    const wxString& url = m_pRequest->GetUrl();
    if (IsForeignRequest(url))
        return ECommandKind::Refused;
    // A folder wins over every command name.
    if (IsDirectory(m_pRequest->GetPath(pageFolder)))
        return ECommandKind::OpenFolder;
    const wxString& command = m_pRequest->GetCmd();
    // Names are compared with letter case, so "Exit" matches none of them and falls through to the
    // file test below.
    if (command == wxS("link"))
        return ECommandKind::ShellExecute;
    if (command == wxS("ext_flash"))
        return ECommandKind::Popup;
    if (command == wxS("exit"))
        return ECommandKind::Exit;
    if (command == wxS("update"))
        return ECommandKind::Update;
    if (IsShellFile(url))
        return ECommandKind::ShellExecute;
    return ECommandKind::None;
}

std::unique_ptr<IQRCommand> CRequestParser::CreateCommand(IViewerHost& host, ECommandKind& selected) const
{
    selected = SelectCommand(host.GetPageFolder());
    switch (selected) {
    case ECommandKind::OpenFolder: return std::make_unique<COpenFolderCommand>(host);
    case ECommandKind::ShellExecute: return std::make_unique<CShellExcuteCommand>(host);
    case ECommandKind::Popup: return std::make_unique<CPopupCommand>(host);
    case ECommandKind::Exit: return std::make_unique<CExitCommand>(host);
    case ECommandKind::Update: return std::make_unique<CUpdateCommand>(host);
    // These kinds yield no object, so the caller tells them apart by `selected`. SelectCommand
    // itself never returns Busy.
    case ECommandKind::None:
    case ECommandKind::Refused:
    case ECommandKind::Busy: break;
    }
    return nullptr;
}

bool CRequestParser::IsDirectory(const wxString& path)
{
    return CFileLookup::AnyFolderMatches(path);
}

bool CRequestParser::IsShellFile(const wxString& navigationText) const
{
    const int dot = navigationText.Find('.', true);
    if (dot == wxNOT_FOUND)
        return false;
    // Four characters only, so ".html" and ".htm#anchor" count as pages.
    const wxString extension = navigationText.Mid(dot, 4).Lower();
    if (extension == wxS(".htm") || extension == wxS(".swf"))
        return false;
    // A query keeps the file with the browser: "a.pdf" goes to the desktop, "a.pdf?x=1" does not.
    // This reads the parsed record, so `navigationText` should be the text given to Parse.
    return m_pRequest->GetQuery().empty();
}

} // namespace Quire::Viewer
