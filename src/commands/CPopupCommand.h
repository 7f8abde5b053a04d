#pragma once

#include "commands/IQRCommand.h"

#include <wx/string.h>

namespace Quire::Viewer {

class IViewerHost;
struct CPopupRequest;

// "ext_flash": shows a movie, a page or an address in a popup window.
class CPopupCommand : public IQRCommand {
public:
    explicit CPopupCommand(IViewerHost& host) : m_host(host) {}
    void Execute(CRequest* request) override;
    ~CPopupCommand() override = default;

private:
    // Where the popup's browser goes: the address, the file URL or the
    // temporary page. False, after telling the user, when the page could not
    // be written.
    bool FindTarget(const wxString& contentReference, CPopupRequest& popup);

    IViewerHost& m_host;
};

} // namespace Quire::Viewer
