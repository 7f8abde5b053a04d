#pragma once

#include "commands/IQRCommand.h"

#include <wx/string.h>

namespace Quire::Viewer {

class IViewerHost;

// "link" and plain links to files: opens a document, a program or a web address with the desktop.
class CShellExcuteCommand : public IQRCommand {
public:
    explicit CShellExcuteCommand(IViewerHost& host) : m_host(host) {}
    void Execute(CRequest* request) override;
    ~CShellExcuteCommand() override = default;

    // Whether the first parameter is a web address: it has a host, or it
    // begins with "www" in any letter case.
    static bool IsWebLink(const CRequest* request);

private:
    void OpenQuestionBank();
    // Opens the file `path` of the book when it exists (letter case aside);
    // otherwise tells the user that `shownName` was not found.
    void OpenBookFile(const wxString& path, const wxString& shownName);
    // A plain navigation to a document: a local file, or an address for the browser.
    void OpenNavigationTarget(const wxString& url);

    IViewerHost& m_host;
};

} // namespace Quire::Viewer
