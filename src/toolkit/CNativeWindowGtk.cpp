/*
 * Reaches past wxWidgets to the GTK widgets under its windows. Some functions change a widget once
 * and are done. Others leave something behind: hooks on the "map" signal of all widgets, which
 * stay installed and pick out dialogs as they appear, and controllers in a window's capture phase,
 * which offer keys and mouse presses to a filter before the page gets them. Each filter belongs to
 * its signal connection and is freed with it.
 */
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
    // Window managers read the hint when the window appears, so it is to be set before the window
    // is shown.
    gtk_window_set_type_hint(GTK_WINDOW(window.GetHandle()), GDK_WINDOW_TYPE_HINT_NORMAL);
}

void CNativeWindow::ReleaseModalGrab(wxTopLevelWindow& window)
{
    // Clearing the flag takes GTK's grab off a window that is already shown; it does not end the
    // loop that waits for the dialog.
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
    // For a list the handle is the scrolled window, while the focus lands on the control inside
    // it, so both get the name.
    if (GTK_IS_SCROLLED_WINDOW(widget)) {
        GtkWidget* inside = gtk_bin_get_child(GTK_BIN(widget));
        if (inside)
            atk_object_set_name(gtk_widget_get_accessible(inside), text.c_str());
    }
}

void CNativeWindow::AddFolderShortcuts(wxTopLevelWindow& chooser, const std::vector<wxString>& folders)
{
    GtkWidget* widget = chooser.GetHandle();
    // A chooser whose handle is not a GTK file chooser is left as it is.
    if (!GTK_IS_FILE_CHOOSER(widget))
        return;
    // No error is asked for, so a folder that GTK refuses is passed over and the rest are still
    // added.
    for (const wxString& folder : folders)
        gtk_file_chooser_add_shortcut_folder(GTK_FILE_CHOOSER(widget), folder.utf8_string().c_str(), nullptr);
}

namespace {

using DialogWatcher = std::function<void(const wxString& kind, const wxString& title,
                                         const std::vector<wxString>& buttons, const wxString& icon)>;

// The message box's image, whose icon name tells its kind; null when none.
GtkWidget* MessageImage(GtkMessageDialog* dialog)
{
    // GTK marks the image functions of message boxes as deprecated; the warning is silenced around
    // this call alone.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    return gtk_message_dialog_get_image(dialog);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// Null stands for a box of no particular kind, which OnMessageMapped then leaves without an icon.
const char* IconOfKind(GtkMessageType type)
{
    switch (type) {
    case GTK_MESSAGE_INFO: return "dialog-information-symbolic";
    case GTK_MESSAGE_WARNING: return "dialog-warning-symbolic";
    case GTK_MESSAGE_QUESTION: return "dialog-question-symbolic";
    case GTK_MESSAGE_ERROR: return "dialog-error-symbolic";
    case GTK_MESSAGE_OTHER: break;
    }
    return nullptr;
}

// As an emission hook this runs for every widget that is mapped, so it first passes over anything
// that is not a message box and any box that already has an image. Value 0 is the widget that
// emitted the signal. Returning FALSE would remove the hook.
gboolean OnMessageMapped(GSignalInvocationHint* /*hint*/, guint count, const GValue* values, gpointer /*data*/)
{
    auto* object = count > 0 ? static_cast<GObject*>(g_value_get_object(&values[0])) : nullptr;
    if (!object || !GTK_IS_MESSAGE_DIALOG(object) || MessageImage(GTK_MESSAGE_DIALOG(object)))
        return TRUE;
    GtkMessageType type = GTK_MESSAGE_OTHER;
    g_object_get(object, "message-type", &type, nullptr);
    if (const char* icon = IconOfKind(type)) {
        GtkWidget* image = gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_DIALOG);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(object), image);
        G_GNUC_END_IGNORE_DEPRECATIONS
        gtk_widget_show(image);
    }
    return TRUE; // stays for the next box
}

// Walks the widget tree and adds the labels in the order it meets them. A button is a container
// too, so the walk goes on inside it. A button without a label, such as one with just an icon,
// adds nothing.
void CollectButtonLabels(GtkWidget* widget, gpointer data)
{
    auto& labels = *static_cast<std::vector<wxString>*>(data);
    if (GTK_IS_BUTTON(widget) && gtk_widget_get_visible(widget)) {
        if (const char* label = gtk_button_get_label(GTK_BUTTON(widget)))
            labels.push_back(wxString::FromUTF8(label));
    }
    // Internal children too: a dialog's action area and header bar are.
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), CollectButtonLabels, data);
}

// Reports a dialog each time it is mapped, so one that is hidden and shown again is reported
// twice. The data points to the static watcher in WatchToolkitDialogs.
gboolean OnWidgetMapped(GSignalInvocationHint* /*hint*/, guint count, const GValue* values, gpointer data)
{
    auto* object = count > 0 ? static_cast<GObject*>(g_value_get_object(&values[0])) : nullptr;
    if (!object || !GTK_IS_DIALOG(object))
        return TRUE;
    std::vector<wxString> labels;
    gtk_container_forall(GTK_CONTAINER(object), CollectButtonLabels, &labels);
    const char* title = gtk_window_get_title(GTK_WINDOW(object));
    wxString icon;
    if (GTK_IS_MESSAGE_DIALOG(object)) {
        GtkWidget* image = MessageImage(GTK_MESSAGE_DIALOG(object));
        const char* name = nullptr;
        // The name stays null when the image was not set by icon name, and the watcher then gets
        // an empty text.
        if (image && GTK_IS_IMAGE(image))
            gtk_image_get_icon_name(GTK_IMAGE(image), &name, nullptr);
        icon = wxString::FromUTF8(name ? name : "");
    }
    (*static_cast<DialogWatcher*>(data))(wxString::FromUTF8(G_OBJECT_TYPE_NAME(object)),
                                         wxString::FromUTF8(title ? title : ""), labels, icon);
    return TRUE; // stays for the next dialog
}

using KeyFilter = std::function<bool(const wxKeyEvent&)>;
using ButtonFilter = std::function<bool(int button)>;

// Lets keys other than Left, Right and Escape through without asking the filter. The arrows of the
// number pad count as the ordinary ones.
gboolean OnKeyPressed(GtkEventControllerKey* /*controller*/, guint keyval, guint /*keycode*/, GdkModifierType state,
                      gpointer data)
{
    int code = 0;
    if (keyval == GDK_KEY_Left || keyval == GDK_KEY_KP_Left)
        code = WXK_LEFT;
    else if (keyval == GDK_KEY_Right || keyval == GDK_KEY_KP_Right)
        code = WXK_RIGHT;
    else if (keyval == GDK_KEY_Escape)
        code = WXK_ESCAPE;
    else
        return FALSE;
    // Just the key code and four modifiers are filled in, so a filter can rely on nothing else in
    // the event. Alt with Left arrives as WXK_LEFT with m_altDown set.
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = code;
    event.m_controlDown = (state & GDK_CONTROL_MASK) != 0;
    event.m_shiftDown = (state & GDK_SHIFT_MASK) != 0;
    event.m_altDown = (state & GDK_MOD1_MASK) != 0;
    event.m_metaDown = (state & GDK_META_MASK) != 0;
    // TRUE ends the key's journey here; FALSE lets it go on to the focused widget.
    return (*static_cast<KeyFilter*>(data))(event) ? TRUE : FALSE;
}

// GLib calls this when the closure of the connection is freed, which is what ends the filter's
// life.
void DeleteFilter(gpointer data, GClosure* /*closure*/)
{
    delete static_cast<KeyFilter*>(data);
}

} // namespace

void CNativeWindow::WatchToolkitDialogs(DialogWatcher watcher)
{
    // Every widget's "map" passes here once the hook is in; the watcher
    // lives as long as the program.
    static DialogWatcher s_watcher;
    // Must be read before the assignment, since an empty watcher is the sign that no hook is in
    // yet. A second call just swaps the function: the hook holds the address of s_watcher and
    // finds the new one there. The watcher must not be empty, because the hook calls it without a
    // test.
    const bool first = !s_watcher;
    s_watcher = std::move(watcher);
    if (first)
        g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, OnWidgetMapped, &s_watcher, nullptr);
}

wxString CNativeWindow::AccessibleName(wxWindow& control)
{
    // Reads the outer widget, which SetAccessibleName names even when it also names a control
    // inside. No name gives an empty text.
    const char* name = atk_object_get_name(gtk_widget_get_accessible(control.GetHandle()));
    return wxString::FromUTF8(name ? name : "");
}

void CNativeWindow::ShowShortcuts(wxTopLevelWindow& owner, const wxString& title,
                                  const std::vector<CShortcutGroup>& groups)
{
    // The window is built from the outside in: a section holds the groups, and a group holds one
    // entry for each key. Each container takes over the floating reference of what is added to it.
    auto* window =
        GTK_WIDGET(g_object_new(GTK_TYPE_SHORTCUTS_WINDOW, "modal", TRUE, "transient-for",
                                GTK_WINDOW(owner.GetHandle()), "title", title.utf8_string().c_str(), nullptr));
    // The parts are created visible because the last call shows the window alone, not its
    // children. The section aims at no more than 12 lines in a column and starts another for the
    // rest.
    auto* section = GTK_WIDGET(
        g_object_new(GTK_TYPE_SHORTCUTS_SECTION, "section-name", "keys", "visible", TRUE, "max-height", 12, nullptr));
    for (const CShortcutGroup& group : groups) {
        auto* box = GTK_WIDGET(g_object_new(GTK_TYPE_SHORTCUTS_GROUP, "title", group.m_strTitle.utf8_string().c_str(),
                                            "visible", TRUE, nullptr));
        for (const auto& [accelerator, what] : group.m_keys)
            gtk_container_add(
                GTK_CONTAINER(box),
                GTK_WIDGET(g_object_new(GTK_TYPE_SHORTCUTS_SHORTCUT, "accelerator", accelerator.utf8_string().c_str(),
                                        "title", what.utf8_string().c_str(), "visible", TRUE, nullptr)));
        gtk_container_add(GTK_CONTAINER(section), box);
    }
    gtk_container_add(GTK_CONTAINER(window), section);
    // The window closes itself on Escape and destroys itself when closed.
    gtk_widget_show(window);
}

void CNativeWindow::ShowMessageIcons()
{
    static bool s_bShown = false;
    // A hook stays until it is removed, so each further one would look at every mapped widget
    // again; the flag keeps it to one.
    if (!s_bShown)
        g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, OnMessageMapped, nullptr, nullptr);
    s_bShown = true;
}

void CNativeWindow::FilterKeysBeforePage(wxTopLevelWindow& window, std::function<bool(const wxKeyEvent&)> filter)
{
    // The browser acts on a key before its widget's signals are emitted, and
    // wxWidgets hands every key to the focused widget first; a controller in
    // the window's capture phase sees the key before either.
    GtkEventController* controller = gtk_event_controller_key_new(window.m_widget);
    gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_CAPTURE);
    // The connection owns the copied filter and hands it to DeleteFilter when the controller goes.
    // A second call for the same window stores a new controller under the same key, which releases
    // the earlier one together with its filter.
    g_signal_connect_data(controller, "key-pressed", G_CALLBACK(OnKeyPressed), new KeyFilter(std::move(filter)),
                          DeleteFilter, GConnectFlags(0));
    // The controller lives as long as the window.
    g_object_set_data_full(G_OBJECT(window.m_widget), "quire-key-filter", controller, g_object_unref);
}

void CNativeWindow::FilterMouseButtonsBeforePage(wxTopLevelWindow& window, std::function<bool(int button)> filter)
{
    // As for keys: the browser would take the press first.
    GtkGesture* gesture = gtk_gesture_multi_press_new(window.m_widget);
    // 0 stands for any button; by default the gesture listens to the primary button alone.
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(gesture), 0);
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(gesture), GTK_PHASE_CAPTURE);
    g_signal_connect_data(
        gesture, "pressed",
        G_CALLBACK(+[](GtkGestureMultiPress* press, gint /*count*/, gdouble /*x*/, gdouble /*y*/, gpointer data) {
            const guint button = gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(press));
            // Claiming the press keeps it from the page; unclaimed, it goes on. A filter that
            // takes 8 and refuses 1 stops the back button and leaves ordinary clicks alone.
            if ((*static_cast<ButtonFilter*>(data))(static_cast<int>(button)))
                gtk_gesture_set_state(GTK_GESTURE(press), GTK_EVENT_SEQUENCE_CLAIMED);
        }),
        new ButtonFilter(std::move(filter)), [](gpointer data, GClosure*) { delete static_cast<ButtonFilter*>(data); },
        GConnectFlags(0));
    // The window's widget does not own the gesture, so the reference is stored on it and dropped
    // when the widget is finalised. Without it the gesture would have no owner to release it.
    g_object_set_data_full(G_OBJECT(window.m_widget), "quire-button-filter", gesture, g_object_unref);
}
