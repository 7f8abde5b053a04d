#include "toolkit/CNativeWindow.h"

#ifndef __WXGTK__
// FIXME: Windows and macOS windows need neither call; a port adds its file.
#error "CNativeWindow has only a GTK implementation yet"
#endif

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

void CNativeWindow::MakeApplicationWindow(wxTopLevelWindow& window)
{
    gtk_window_set_type_hint(GTK_WINDOW(window.GetHandle()), GDK_WINDOW_TYPE_HINT_NORMAL);
}

void CNativeWindow::ReleaseModalGrab(wxTopLevelWindow& window)
{
    gtk_window_set_modal(GTK_WINDOW(window.GetHandle()), FALSE);
}

void CNativeWindow::SetWindowClass(const wxString& windowClass)
{
    gdk_set_program_class(windowClass.utf8_string().c_str());
}

void CNativeWindow::SetAccessibleName(wxWindow& window, const wxString& name)
{
    GtkWidget* widget = window.GetHandle();
    if (!widget)
        return;
    const std::string text = name.utf8_string();
    atk_object_set_name(gtk_widget_get_accessible(widget), text.c_str());
    if (GTK_IS_SCROLLED_WINDOW(widget)) {
        GtkWidget* inside = gtk_bin_get_child(GTK_BIN(widget));
        if (inside)
            atk_object_set_name(gtk_widget_get_accessible(inside), text.c_str());
    }
}

void CNativeWindow::AddFolderShortcuts(wxTopLevelWindow& chooser, const std::vector<wxString>& folders)
{
    GtkWidget* widget = chooser.GetHandle();
    if (!GTK_IS_FILE_CHOOSER(widget))
        return;
    for (const wxString& folder : folders)
        gtk_file_chooser_add_shortcut_folder(GTK_FILE_CHOOSER(widget), folder.utf8_string().c_str(), nullptr);
}

namespace {

using KeyFilter = std::function<bool(const wxKeyEvent&)>;

gboolean OnKeyPressed(GtkEventControllerKey* /*controller*/, guint keyval, guint /*keycode*/, GdkModifierType state,
                      gpointer data)
{
    int code = 0;
    if (keyval == GDK_KEY_Left || keyval == GDK_KEY_KP_Left)
        code = WXK_LEFT;
    else if (keyval == GDK_KEY_Right || keyval == GDK_KEY_KP_Right)
        code = WXK_RIGHT;
    else
        return FALSE;
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = code;
    event.m_controlDown = (state & GDK_CONTROL_MASK) != 0;
    event.m_shiftDown = (state & GDK_SHIFT_MASK) != 0;
    event.m_altDown = (state & GDK_MOD1_MASK) != 0;
    event.m_metaDown = (state & GDK_META_MASK) != 0;
    return (*static_cast<KeyFilter*>(data))(event) ? TRUE : FALSE;
}

void DeleteFilter(gpointer data, GClosure* /*closure*/)
{
    delete static_cast<KeyFilter*>(data);
}

} // namespace

void CNativeWindow::FilterKeysBeforePage(wxTopLevelWindow& window, std::function<bool(const wxKeyEvent&)> filter)
{
    // The browser acts on a key before its widget's signals are emitted, and
    // wxWidgets hands every key to the focused widget first; a controller in
    // the window's capture phase sees the key before either.
    GtkEventController* controller = gtk_event_controller_key_new(window.m_widget);
    gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_CAPTURE);
    g_signal_connect_data(controller, "key-pressed", G_CALLBACK(OnKeyPressed), new KeyFilter(std::move(filter)),
                          DeleteFilter, GConnectFlags(0));
    // The controller lives as long as the window.
    g_object_set_data_full(G_OBJECT(window.m_widget), "quire-key-filter", controller, g_object_unref);
}
