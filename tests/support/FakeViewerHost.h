#pragma once

#include "commands/IViewerHost.h"

// Records what the commands asked of the viewer.
class FakeViewerHost : public Quire::Viewer::IViewerHost {
public:
    void CloseMainWindow() override { ++m_closeCount; }
    wxString GetPageFolder() const override { return m_pageFolder; }

    wxString m_pageFolder;
    int m_closeCount = 0;
};
