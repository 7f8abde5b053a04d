#pragma once

namespace Quire::Viewer {

class CRequest;

// One service that a page asks for. An object serves one request and is
// released when `Execute` returns; it keeps no reference to the request.
class IQRCommand {
public:
    virtual void Execute(CRequest* request) = 0;
    virtual ~IQRCommand() = default;
};

} // namespace Quire::Viewer
