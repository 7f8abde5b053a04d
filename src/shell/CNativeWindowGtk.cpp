/*
 * Adjusts windows through GTK and GDK directly, working on the native widget behind each wxWidgets
 * window.
 */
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
    // Only GTK's modal flag is cleared; a modal loop that wxWidgets is running goes on.
    gtk_window_set_modal(GTK_WINDOW(window.GetHandle()), FALSE);
}

void CNativeWindow::SetWindowClass(const wxString& windowClass)
{
    gdk_set_program_class(windowClass.utf8_string().c_str());
}

void CNativeWindow::AddFolderShortcuts(wxTopLevelWindow& chooser, const std::vector<wxString>& folders)
{
    GtkWidget* widget = chooser.GetHandle();
    // A dialog that is not a GTK file chooser is left as it is.
    if (!GTK_IS_FILE_CHOOSER(widget))
        return;
    // Errors are not collected, so a folder GTK refuses is skipped and the rest are still added.
    for (const wxString& folder : folders)
        gtk_file_chooser_add_shortcut_folder(GTK_FILE_CHOOSER(widget), folder.utf8_string().c_str(), nullptr);
}
