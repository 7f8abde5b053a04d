#pragma once

#include "commands/IQRCommand.h"

namespace Quire::Viewer {

class IViewerHost;

// "update": runs the update agent beside the viewer and hands over to it.
class CUpdateCommand : public IQRCommand {
public:
    explicit CUpdateCommand(IViewerHost& host) : m_host(host) {}
    void Execute(CRequest* request) override;
    ~CUpdateCommand() override = default;

private:
    IViewerHost& m_host;
};

} // namespace Quire::Viewer
