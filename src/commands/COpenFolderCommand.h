#pragma once

#include "commands/IQRCommand.h"

namespace Quire::Viewer {

class IViewerHost;

// A request whose first parameter names a folder: shows it in the file explorer.
class COpenFolderCommand : public IQRCommand {
public:
    explicit COpenFolderCommand(IViewerHost& host) : m_host(host) {}
    void Execute(CRequest* request) override;
    ~COpenFolderCommand() override = default;

private:
    IViewerHost& m_host;
};

} // namespace Quire::Viewer
