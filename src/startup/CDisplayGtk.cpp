#include "platform/CProgramEnvironment.h"
#include "startup/CDisplay.h"

#ifndef __WXGTK__
// FIXME: Windows and macOS always have their desktop; a port adds its file.
#error "CDisplay has only a GTK implementation yet"
#endif

#include <gtk/gtk.h>
#include <wx/intl.h>

#include <cstdlib>
#include <filesystem>

bool CDisplay::Open(const char* windowClass, std::string& failure)
{
    // The program name gives the window's instance name on X11 and its
    // application id on Wayland; GTK would take it from argv[0], which may
    // be a book's program.
    g_set_prgname(windowClass);
    // GTK itself starts later with wxWidgets, which sets it up in its own
    // way (the process keeps the C locale, for one), and takes the display
    // opened here as its own: one connection. Closing this one instead would
    // unload the GL libraries that opening it loaded while they still hold
    // memory.
    if (GdkDisplay* display = gdk_display_open(nullptr)) {
        gdk_display_manager_set_default_display(gdk_display_manager_get(), display);
        return true;
    }

    std::string names;
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* name = std::getenv(variable);
        if (name && *name)
            names += (names.empty() ? "" : " or ") + std::string(name);
    }
    failure = (names.empty() ? wxString(_("cannot open a display: DISPLAY is not set"))
                             : wxString::Format(_("cannot open display %s"), wxString::FromUTF8(names)))
                  .utf8_string();
    return false;
}

bool CDisplay::HasGraphicsDevice()
{
    // Mesa draws on the GPU through a DRM render node, and falls back to its
    // software rasteriser where there is none (a virtual display, a server).
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0)
            return true;
    return false;
}

void CDisplay::DrawPagesWithoutCompositing()
{
    // WebKitGTK's own switch, for the viewer's web processes only: a reader's
    // setting of it stays, and the programs the viewer starts get the reader's.
    if (!g_getenv("WEBKIT_DISABLE_COMPOSITING_MODE"))
        Quire::Viewer::CProgramEnvironment::SetForViewer("WEBKIT_DISABLE_COMPOSITING_MODE", "1");
}
