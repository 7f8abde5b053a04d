#pragma once

#include "commands/IQRCommand.h"

namespace Quire::Viewer {

class IViewerHost;

// "ext_flash": shows a movie, a page or an address in a popup window.
class CPopupCommand : public IQRCommand {
public:
    explicit CPopupCommand(IViewerHost& host) : m_host(host) {}
    void Execute(CRequest* request) override;
    ~CPopupCommand() override = default;

private:
    IViewerHost& m_host;
};

} // namespace Quire::Viewer
