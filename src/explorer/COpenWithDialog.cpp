/*
 * Runs the GTK application chooser for one file, waits for the answer and launches the chosen
 * program with that file.
 */
#include "explorer/COpenWithDialog.h"

#ifndef __WXGTK__
// FIXME: Windows offers the choice with SHOpenWithDialog.
#error "COpenWithDialog has no implementation for this toolkit yet"
#endif

#include <wx/toplevel.h>

#include <gtk/gtk.h>

namespace Quire::Viewer {

bool COpenWithDialog::Run(wxWindow* parent, const wxString& path)
{
    wxWindow* owner = parent ? wxGetTopLevelParent(parent) : nullptr;
    GFile* file = g_file_new_for_path(path.utf8_string().c_str());
    GtkWidget* dialog = gtk_app_chooser_dialog_new(owner ? GTK_WINDOW(owner->GetHandle()) : nullptr, GTK_DIALOG_MODAL,
                                                   file);
    bool opened = false;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
        if (GAppInfo* program = gtk_app_chooser_get_app_info(GTK_APP_CHOOSER(dialog))) {
            // A one-element list on the stack will do, as the launch takes no ownership of it;
            // `file` stays ours and is released below.
            GList files = {file, nullptr, nullptr};
            opened = g_app_info_launch(program, &files, nullptr, nullptr);
            // The chooser returned a reference of its own, which the caller must drop.
            g_object_unref(program);
        }
    }
    gtk_widget_destroy(dialog);
    g_object_unref(file);
    return opened;
}

} // namespace Quire::Viewer
