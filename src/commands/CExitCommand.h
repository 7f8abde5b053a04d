#pragma once

#include "commands/IQRCommand.h"

namespace Quire::Viewer {

class IViewerHost;

// "exit": closes the viewer's main window, which ends the program.
class CExitCommand : public IQRCommand {
public:
    explicit CExitCommand(IViewerHost& host) : m_host(host) {}
    void Execute(CRequest* request) override;
    ~CExitCommand() override = default;

private:
    IViewerHost& m_host;
};

} // namespace Quire::Viewer
