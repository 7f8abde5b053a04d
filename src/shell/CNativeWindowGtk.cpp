#include "shell/CNativeWindow.h"

#ifndef __WXGTK__
// FIXME: Windows and macOS windows need neither call; a port adds its file.
#error "CNativeWindow has only a GTK implementation yet"
#endif

#include <wx/toplevel.h>

#include <gtk/gtk.h>

void CNativeWindow::MakeApplicationWindow(wxTopLevelWindow& window)
{
    gtk_window_set_type_hint(GTK_WINDOW(window.GetHandle()), GDK_WINDOW_TYPE_HINT_NORMAL);
}

void CNativeWindow::ReleaseModalGrab(wxTopLevelWindow& window)
{
    gtk_window_set_modal(GTK_WINDOW(window.GetHandle()), FALSE);
}
