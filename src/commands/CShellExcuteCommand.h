#pragma once

#include "commands/IQRCommand.h"

namespace Quire::Viewer {

class IViewerHost;

// "link" and plain links to files: opens a document, a program or a web address with the desktop.
class CShellExcuteCommand : public IQRCommand {
public:
    explicit CShellExcuteCommand(IViewerHost& host) : m_host(host) {}
    void Execute(CRequest* request) override;
    ~CShellExcuteCommand() override = default;

private:
    IViewerHost& m_host;
};

} // namespace Quire::Viewer
