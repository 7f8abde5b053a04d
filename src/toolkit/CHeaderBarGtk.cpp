/*
 * Builds a window's title bar from a GTK header bar and moves that same bar into a popup window
 * for full screen. Buttons and menu items carry action names; a click finds the action in the
 * group attached to the bar, and its handler queues the owner's function on the window's event
 * queue. The window's state event drives the move: entering full screen starts a watch on the
 * pointer, the top edge reveals the bar, and leaving puts it back. Changes of layout, place, text
 * or enabled state are passed to the owner through one callback.
 */
#include "toolkit/CHeaderBar.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <utility>

namespace {

// The prefix under which the bar's widgets find its commands.
constexpr const char* GROUP = "bar";

using Run = std::function<void()>;
using Choose = std::function<void(const wxString&)>;

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// The command "open" becomes "bar.open", the form in which widgets and menu items look it up. The
// actions in the group itself are registered without the prefix.
std::string ActionName(const wxString& command)
{
    return std::string(GROUP) + "." + Utf8(command);
}

// Entries A, B, one with an empty label and C give two sections: A with B, and C alone. The caller
// owns the returned reference and drops it once a button holds the model.
GMenu* MenuOf(const std::vector<CHeaderBar::CItem>& items)
{
    GMenu* menu = g_menu_new();
    GMenu* section = g_menu_new();
    for (const CHeaderBar::CItem& item : items) {
        if (item.m_strLabel.empty()) {
            g_menu_append_section(menu, nullptr, G_MENU_MODEL(section));
            g_object_unref(section);
            section = g_menu_new();
            continue;
        }
        // A submenu is built by the same function, so it may hold submenus of its own. The command
        // and value of such an entry are not read.
        if (!item.m_items.empty()) {
            GMenu* submenu = MenuOf(item.m_items);
            g_menu_append_submenu(section, Utf8(item.m_strLabel).c_str(), G_MENU_MODEL(submenu));
            g_object_unref(submenu);
            continue;
        }
        GMenuItem* entry = g_menu_item_new(Utf8(item.m_strLabel).c_str(), nullptr);
        // Without a target the item is a plain command. With one, GTK compares the target with the
        // action's state and marks the item when they are equal. The new variant is floating and
        // the item takes it over, so it needs no unref.
        g_menu_item_set_action_and_target_value(
            entry, ActionName(item.m_strCommand).c_str(),
            item.m_strValue.empty() ? nullptr : g_variant_new_string(Utf8(item.m_strValue).c_str()));
        if (!item.m_strKeys.empty())
            g_menu_item_set_attribute(entry, "accel", "s", Utf8(item.m_strKeys).c_str());
        // The menu copies the item's attributes here, so they have to be set before this line.
        g_menu_append_item(section, entry);
        g_object_unref(entry);
    }
    // No empty label closes the last section, so it is appended here; for an empty list it is the
    // only one.
    g_menu_append_section(menu, nullptr, G_MENU_MODEL(section));
    g_object_unref(section);
    return menu;
}

using HeldRun = std::pair<wxTopLevelWindow*, Run>;
using HeldChoose = std::pair<wxTopLevelWindow*, Choose>;

// A command may run a loop of its own (a dialog): it runs once the menu or
// the button has finished with the click.
void OnActivate(GSimpleAction* /*action*/, GVariant* /*parameter*/, gpointer data)
{
    auto* held = static_cast<HeldRun*>(data);
    held->first->CallAfter(held->second);
}

// Runs when a radio item is chosen. Once this signal has a handler, GSimpleAction no longer
// changes the state by itself, so the mark moves only because the handler sets it.
void OnChangeState(GSimpleAction* action, GVariant* chosen, gpointer data)
{
    g_simple_action_set_state(action, chosen);
    auto* held = static_cast<HeldChoose*>(data);
    // The text is copied now, since the queued call runs after the signal is over and must not
    // count on the variant.
    const wxString text = wxString::FromUTF8(g_variant_get_string(chosen, nullptr));
    Choose choose = held->second;
    held->first->CallAfter([choose, text] { choose(text); });
}

// Tooltip and accessible name are set together, because a button with just an icon has no text for
// a screen reader to read.
void SetName(GtkWidget* widget, const wxString& name)
{
    gtk_widget_set_tooltip_text(widget, Utf8(name).c_str());
    atk_object_set_name(gtk_widget_get_accessible(widget), Utf8(name).c_str());
}

} // namespace

// Holds the widgets and moves the bar between its two homes. Its address is the data of the signal
// handlers, so those must be cut before it is freed.
struct CHeaderBar::CImpl {
    CHeaderBar& m_owner;
    wxTopLevelWindow& m_window;
    GtkWidget* m_pBar = nullptr; // held: it moves between the title bar and the reveal window
    GtkWidget* m_pMenuButton = nullptr;
    GSimpleActionGroup* m_pActions = nullptr;
    // The buttons by command name, in the order they were added. These are plain pointers, not
    // references: the bar keeps the widgets alive.
    std::vector<std::pair<wxString, GtkWidget*>> m_buttons;
    std::vector<GtkWidget*> m_menuButtons;
    // In full screen: the window at the top of the screen that holds the bar
    // while it is shown there.
    GtkWidget* m_pReveal = nullptr;
    // Made on the first entry into full screen and kept until the destructor. The reference is
    // held here because the watched widget holds none.
    GtkEventController* m_pMotion = nullptr;
    bool m_bFullScreen = false;

    CImpl(CHeaderBar& owner, wxTopLevelWindow& window) : m_owner(owner), m_window(window) {}

    GtkWindow* Window() const { return GTK_WINDOW(m_window.GetHandle()); }

    // The toolkit gives the window the title of its title bar, which takes
    // the window's from then on.
    void SetTitlebar(GtkWidget* headerBar)
    {
        gtk_header_bar_set_title(GTK_HEADER_BAR(headerBar), gtk_window_get_title(Window()));
        // GTK lets go of the title bar it had before, so a bar that is to be used again needs a
        // reference of its own.
        gtk_window_set_titlebar(Window(), headerBar);
    }

    // The bar's size-allocate handler calls this too, so the owner's callback can run in the
    // middle of a layout.
    void Changed()
    {
        if (m_owner.m_onChanged)
            m_owner.m_onChanged();
    }

    // Menus in the reveal window open as menus of their own: a popover
    // would be cut to the window's height.
    void UsePopovers(bool popovers)
    {
        for (GtkWidget* button : m_menuButtons)
            gtk_menu_button_set_use_popover(GTK_MENU_BUTTON(button), popovers);
    }

    // A menu button is a toggle button that stays pressed while its menu is open, so the menus
    // themselves need no tracking.
    bool AnyMenuOpen() const
    {
        for (GtkWidget* button : m_menuButtons) {
            if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button)))
                return true;
        }
        return false;
    }

    // Does nothing outside full screen or when the bar is already on screen. The first call makes
    // the popup, the first call in each stay in full screen moves the bar into it, and later calls
    // place and show the popup again.
    void Reveal()
    {
        if (!m_bFullScreen || (m_pReveal && gtk_widget_get_visible(m_pReveal)))
            return;
        if (!m_pReveal) {
            // A popup is not framed or placed by the window manager, so it can lie over the
            // full-screen window.
            m_pReveal = gtk_window_new(GTK_WINDOW_POPUP);
            gtk_window_set_transient_for(GTK_WINDOW(m_pReveal), Window());
            g_signal_connect(m_pReveal, "leave-notify-event",
                             G_CALLBACK(+[](GtkWidget*, GdkEventCrossing* crossing, gpointer data) -> gboolean {
                                 auto* impl = static_cast<CImpl*>(data);
                                 // Three kinds of leaving keep the bar: a crossing caused by a
                                 // grab, such as an opening menu makes; a move into a child window
                                 // of the popup, reported as inferior; and a real exit while a
                                 // menu is open, since its items can lie outside the popup.
                                 if (crossing->mode == GDK_CROSSING_NORMAL && crossing->detail != GDK_NOTIFY_INFERIOR
                                     && !impl->AnyMenuOpen())
                                     impl->Conceal();
                                 return FALSE;
                             }),
                             this);
        }
        // The bar leaves the title bar, which the toolkit hides in full
        // screen, for an empty one: a window keeps a title bar once it has one.
        if (gtk_widget_get_parent(m_pBar) != m_pReveal) {
            // The empty bar goes in first because that takes the real one out of the title bar,
            // and a widget with a parent cannot be added to another container. The reference in
            // m_pBar keeps it alive in between.
            SetTitlebar(gtk_header_bar_new());
            gtk_container_add(GTK_CONTAINER(m_pReveal), m_pBar);
            UsePopovers(false);
            // Its window's buttons would act on the window that holds it
            // there; Escape, F11 and the menu leave full screen.
            gtk_header_bar_set_show_close_button(GTK_HEADER_BAR(m_pBar), FALSE);
        }
        int x = 0;
        int y = 0;
        // The origin is in screen coordinates: for a window on a monitor that begins at x 1920,
        // the popup goes to 1920 and not to 0.
        gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(Window())), &x, &y);
        gtk_window_move(GTK_WINDOW(m_pReveal), x, y);
        // A height of 1 is less than the bar's minimum, so GTK gives the popup the height the bar
        // needs.
        gtk_window_resize(GTK_WINDOW(m_pReveal), gtk_widget_get_allocated_width(GTK_WIDGET(Window())), 1);
        gtk_widget_show_all(m_pReveal);
        Changed();
    }

    // Hides the popup but leaves the bar in it, so the next reveal needs no move.
    void Conceal()
    {
        if (!m_pReveal || !gtk_widget_get_visible(m_pReveal))
            return;
        gtk_widget_hide(m_pReveal);
        Changed();
    }

    // Back into the title bar, on leaving full screen.
    void Return()
    {
        Conceal();
        // If the bar was not revealed during this stay in full screen, it never left the title bar
        // and there is nothing to move back.
        if (!m_pReveal || gtk_widget_get_parent(m_pBar) != m_pReveal)
            return;
        // The bar must leave the popup before it gets its new parent. Setting it as the title bar
        // then replaces the empty one that Reveal put there.
        gtk_container_remove(GTK_CONTAINER(m_pReveal), m_pBar);
        SetTitlebar(m_pBar);
        UsePopovers(true);
        gtk_header_bar_set_show_close_button(GTK_HEADER_BAR(m_pBar), TRUE);
        gtk_widget_show(m_pBar);
    }

    void SetFullScreen(bool fullScreen)
    {
        if (m_bFullScreen == fullScreen)
            return;
        // The flag changes before the bar moves, because Conceal already calls the owner back and
        // IsFullScreen must give the new answer by then. Leaving with the bar revealed calls the
        // owner at least twice, the first time while the bar is still in the popup.
        m_bFullScreen = fullScreen;
        if (fullScreen)
            WatchTopEdge();
        else
            Return();
        Changed();
    }

    // The pointer at the screen's top edge, over the page or anything else
    // in the window, brings the bar back.
    void WatchTopEdge()
    {
        // The watch is set up once and stays; outside full screen its handler returns at once.
        if (m_pMotion)
            return;
        m_pMotion = gtk_event_controller_motion_new(GTK_WIDGET(Window()));
        // In the capture phase the window sees the motion before the widgets inside it do.
        gtk_event_controller_set_propagation_phase(m_pMotion, GTK_PHASE_CAPTURE);
        g_signal_connect(m_pMotion, "motion", G_CALLBACK(+[](GtkEventControllerMotion*, double, double, gpointer data) {
                             auto* impl = static_cast<CImpl*>(data);
                             if (!impl->m_bFullScreen)
                                 return;
                             // The controller's coordinates are relative to the window, so the
                             // place on the screen is taken from the event. This call returns a
                             // copy, which has to be freed, or null.
                             GdkEvent* event = gtk_get_current_event();
                             double rootY = 0;
                             const bool known = event && gdk_event_get_root_coords(event, nullptr, &rootY);
                             if (event)
                                 gdk_event_free(event);
                             int x = 0;
                             int top = 0;
                             gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(impl->Window())), &x, &top);
                             // With the window's top at 0, a pointer at 0 or 1 reveals the bar and
                             // one at 2 does not.
                             if (known && rootY <= top + 1)
                                 impl->Reveal();
                         }),
                         this);
    }
};

CHeaderBar::CHeaderBar(wxTopLevelWindow& window) : m_pImpl(std::make_unique<CImpl>(*this, window))
{
    CImpl& impl = *m_pImpl;
    impl.m_pBar = gtk_header_bar_new();
    // A new widget has a floating reference that its first container would take. Sinking it makes
    // the reference ours, so the bar outlives each change of parent.
    g_object_ref_sink(impl.m_pBar);
    gtk_header_bar_set_show_close_button(GTK_HEADER_BAR(impl.m_pBar), TRUE);
    impl.m_pActions = g_simple_action_group_new();
    // The group sits on the bar and not on the window, so the action names still resolve in the
    // popup.
    gtk_widget_insert_action_group(impl.m_pBar, GROUP, G_ACTION_GROUP(impl.m_pActions));
    // A swapped connection passes the data first, which is why these handlers begin with the CImpl
    // pointer.
    g_signal_connect_swapped(impl.m_pBar, "size-allocate", G_CALLBACK(+[](CImpl* self) { self->Changed(); }), &impl);
    // The window's caption is the bar's title: GTK keeps the two in step
    // while the bar is the title bar, and the bar follows it in full screen.
    impl.SetTitlebar(impl.m_pBar);
    gtk_widget_show(impl.m_pBar);
    g_signal_connect_swapped(impl.Window(), "notify::title", G_CALLBACK(+[](CImpl* self) {
                                 // Before the first reveal m_pReveal is null while the bar has a
                                 // parent, so the test is false and GTK's own title handling is
                                 // left to work.
                                 if (gtk_widget_get_parent(self->m_pBar) == self->m_pReveal)
                                     gtk_header_bar_set_title(GTK_HEADER_BAR(self->m_pBar),
                                                              gtk_window_get_title(self->Window()));
                             }),
                             &impl);
    // Full screen as the window manager grants it, whoever asked for it; a
    // maximised window has the same size, so no size change tells.
    g_signal_connect_swapped(impl.Window(), "window-state-event",
                             G_CALLBACK(+[](CImpl* self, GdkEventWindowState* state) -> gboolean {
                                 // The event also comes for other changes, such as maximising or
                                 // focus; the mask tells whether full screen is among them.
                                 if (state->changed_mask & GDK_WINDOW_STATE_FULLSCREEN)
                                     self->SetFullScreen((state->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0);
                                 return FALSE;
                             }),
                             &impl);
}

// The GTK window may live on after the bar, so the handlers are cut first: a later signal would
// reach a freed CImpl. The window must still exist here, since its handle is read from it.
CHeaderBar::~CHeaderBar()
{
    CImpl& impl = *m_pImpl;
    g_signal_handlers_disconnect_by_data(impl.m_pBar, &impl);
    g_signal_handlers_disconnect_by_data(impl.Window(), &impl);
    if (impl.m_pMotion)
        g_object_unref(impl.m_pMotion);
    if (impl.m_pReveal) {
        g_signal_handlers_disconnect_by_data(impl.m_pReveal, &impl);
        // If the bar is in the popup it is destroyed with it, but its memory stays until the
        // reference in m_pBar is dropped below.
        gtk_widget_destroy(impl.m_pReveal);
    }
    g_object_unref(impl.m_pActions);
    g_object_unref(impl.m_pBar);
}

// The name is given without the group's prefix. Adding a name again replaces the earlier action.
void CHeaderBar::AddCommand(const wxString& name, std::function<void()> run)
{
    GSimpleAction* action = g_simple_action_new(Utf8(name).c_str(), nullptr);
    // The connection owns the pair and frees it with its closure when the action goes away.
    g_signal_connect_data(
        action, "activate", G_CALLBACK(OnActivate), new HeldRun(&m_pImpl->m_window, std::move(run)),
        [](gpointer data, GClosure*) { delete static_cast<HeldRun*>(data); }, GConnectFlags(0));
    g_action_map_add_action(G_ACTION_MAP(m_pImpl->m_pActions), G_ACTION(action));
    g_object_unref(action);
}

// Parameter and state have the same type, so activating a radio item becomes a request to change
// the state. With the state at "a", choosing the item with target "b" emits change-state with "b",
// which OnChangeState handles.
void CHeaderBar::AddChoice(const wxString& name, const wxString& value, std::function<void(const wxString&)> choose)
{
    GSimpleAction* action = g_simple_action_new_stateful(Utf8(name).c_str(), G_VARIANT_TYPE_STRING,
                                                         g_variant_new_string(Utf8(value).c_str()));
    g_signal_connect_data(
        action, "change-state", G_CALLBACK(OnChangeState), new HeldChoose(&m_pImpl->m_window, std::move(choose)),
        [](gpointer data, GClosure*) { delete static_cast<HeldChoose*>(data); }, GConnectFlags(0));
    g_action_map_add_action(G_ACTION_MAP(m_pImpl->m_pActions), G_ACTION(action));
    g_object_unref(action);
}

// Buttons and menu items follow the action, so no widget is touched here. An unknown name or an
// unchanged state returns early, without a call to the owner.
void CHeaderBar::SetEnabled(const wxString& command, bool enabled)
{
    GAction* action = g_action_map_lookup_action(G_ACTION_MAP(m_pImpl->m_pActions), Utf8(command).c_str());
    if (!action || g_action_get_enabled(action) == enabled)
        return;
    g_simple_action_set_enabled(G_SIMPLE_ACTION(action), enabled);
    m_pImpl->Changed();
}

// Moves the mark without running the function given to AddChoice, because setting the state
// directly does not emit change-state. An unknown name is ignored.
void CHeaderBar::SetChoice(const wxString& name, const wxString& value)
{
    GAction* action = g_action_map_lookup_action(G_ACTION_MAP(m_pImpl->m_pActions), Utf8(name).c_str());
    if (action)
        g_simple_action_set_state(G_SIMPLE_ACTION(action), g_variant_new_string(Utf8(value).c_str()));
}

// One button is packed as it is, three go into a box styled as linked, and an empty list adds
// nothing.
void CHeaderBar::AddButtons(ESide side, const std::vector<CButton>& buttons)
{
    CImpl& impl = *m_pImpl;
    GtkWidget* group = nullptr;
    if (buttons.size() > 1) {
        group = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
        gtk_style_context_add_class(gtk_widget_get_style_context(group), "linked");
    }
    for (const CButton& button : buttons) {
        GtkWidget* widget = nullptr;
        if (button.m_menu.empty()) {
            widget = gtk_button_new();
            // No click handler is needed: GTK activates the named action and makes the button
            // insensitive while the action is missing or disabled.
            gtk_actionable_set_action_name(GTK_ACTIONABLE(widget), ActionName(button.m_strCommand).c_str());
        } else {
            widget = gtk_menu_button_new();
            GMenu* menu = MenuOf(button.m_menu);
            gtk_menu_button_set_menu_model(GTK_MENU_BUTTON(widget), G_MENU_MODEL(menu));
            g_object_unref(menu);
            impl.m_menuButtons.push_back(widget);
        }
        // When both an icon and a text are given, the icon is shown and the text is not used.
        if (!button.m_strIcon.empty())
            gtk_button_set_image(GTK_BUTTON(widget),
                                 gtk_image_new_from_icon_name(Utf8(button.m_strIcon).c_str(), GTK_ICON_SIZE_BUTTON));
        else {
            gtk_button_set_label(GTK_BUTTON(widget), Utf8(button.m_strText).c_str());
            // The width of its first text, whatever it shows later: a bar
            // laid out anew at each change would lay out the window anew.
            GtkWidget* label = gtk_bin_get_child(GTK_BIN(widget));
            // A first text of "100%" makes the label ask for 4 characters.
            if (GTK_IS_LABEL(label))
                gtk_label_set_width_chars(GTK_LABEL(label), static_cast<int>(button.m_strText.length()));
        }
        // A click on the bar leaves the keyboard with the page.
        gtk_widget_set_focus_on_click(widget, FALSE);
        SetName(widget, button.m_strTooltip);
        impl.m_buttons.emplace_back(button.m_strCommand, widget);
        if (group)
            gtk_container_add(GTK_CONTAINER(group), widget);
        else
            group = widget;
    }
    if (!group)
        return;
    gtk_widget_show_all(group);
    // At the end side, what is packed first lies nearest the edge, so the order of calls to
    // AddButtons and SetMenu decides the order there.
    if (side == ESide::Start)
        gtk_header_bar_pack_start(GTK_HEADER_BAR(impl.m_pBar), group);
    else
        gtk_header_bar_pack_end(GTK_HEADER_BAR(impl.m_pBar), group);
}

void CHeaderBar::SetText(const wxString& command, const wxString& text)
{
    // The search goes on after a match, so buttons that share a command all get the text, with a
    // call to the owner for each. An unknown command changes nothing.
    for (const auto& [name, widget] : m_pImpl->m_buttons) {
        if (name == command) {
            gtk_button_set_label(GTK_BUTTON(widget), Utf8(text).c_str());
            m_pImpl->Changed();
        }
    }
}

void CHeaderBar::SetMenu(const wxString& tooltip, const std::vector<CItem>& items)
{
    CImpl& impl = *m_pImpl;
    GMenu* menu = MenuOf(items);
    // On a later call the button, its place and its tooltip stay; just the menu model is replaced.
    if (impl.m_pMenuButton) {
        gtk_menu_button_set_menu_model(GTK_MENU_BUTTON(impl.m_pMenuButton), G_MENU_MODEL(menu));
        g_object_unref(menu);
        return;
    }
    GtkWidget* button = gtk_menu_button_new();
    gtk_button_set_image(GTK_BUTTON(button), gtk_image_new_from_icon_name("open-menu-symbolic", GTK_ICON_SIZE_BUTTON));
    gtk_menu_button_set_menu_model(GTK_MENU_BUTTON(button), G_MENU_MODEL(menu));
    g_object_unref(menu);
    gtk_widget_set_focus_on_click(button, FALSE);
    SetName(button, tooltip);
    impl.m_pMenuButton = button;
    impl.m_menuButtons.push_back(button);
    // The fixed name "menu" is the one under which Buttons reports this button.
    impl.m_buttons.emplace_back(wxS("menu"), button);
    gtk_widget_show_all(button);
    gtk_header_bar_pack_end(GTK_HEADER_BAR(impl.m_pBar), button);
}

void CHeaderBar::OpenMenu()
{
    CImpl& impl = *m_pImpl;
    if (!impl.m_pMenuButton)
        return;
    // In full screen the button must be on screen before its menu can open from it; otherwise
    // Reveal returns at once.
    impl.Reveal();
    // The toggle is flipped, so a second call closes the menu the first one opened.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(impl.m_pMenuButton),
                                 !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(impl.m_pMenuButton)));
}

bool CHeaderBar::IsFullScreen() const
{
    return m_pImpl->m_bFullScreen;
}

bool CHeaderBar::IsShown() const
{
    const CImpl& impl = *m_pImpl;
    // Full screen without a reveal yet has no popup, and the answer is false.
    if (impl.m_bFullScreen)
        return impl.m_pReveal && gtk_widget_get_visible(impl.m_pReveal)
               && gtk_widget_get_parent(impl.m_pBar) == impl.m_pReveal;
    return gtk_widget_get_mapped(impl.m_pBar);
}

std::vector<CHeaderBar::CShownButton> CHeaderBar::Buttons() const
{
    std::vector<CShownButton> shown;
    for (const auto& [command, widget] : m_pImpl->m_buttons) {
        CShownButton button;
        button.m_strCommand = command;
        // Its own state, not the window's: a window a modal run disables
        // keeps its buttons as they were.
        button.m_bEnabled = gtk_widget_get_sensitive(widget);
        // A menu button with an icon reports no text. A plain icon button passes the test but has
        // no label, and null becomes an empty text.
        if (!GTK_IS_MENU_BUTTON(widget) || gtk_button_get_image(GTK_BUTTON(widget)) == nullptr) {
            const char* label = gtk_button_get_label(GTK_BUTTON(widget));
            button.m_strText = wxString::FromUTF8(label ? label : "");
        }
        int x = 0;
        int y = 0;
        // The top-level widget is whichever window holds the bar now, the popup included. If the
        // coordinates cannot be translated, as before the widgets are realised, the place stays an
        // empty rectangle.
        if (gtk_widget_translate_coordinates(widget, gtk_widget_get_toplevel(widget), 0, 0, &x, &y))
            button.m_place = wxRect(x, y, gtk_widget_get_allocated_width(widget),
                                    gtk_widget_get_allocated_height(widget));
        shown.push_back(button);
    }
    return shown;
}

wxRect CHeaderBar::ClientArea() const
{
    const wxTopLevelWindow& window = m_pImpl->m_window;
    int x = 0;
    int y = 0;
    // Measures the content widget against the whole GTK window, so the height of a title bar above
    // it shows up in y. If the translation fails, x and y stay 0.
    gtk_widget_translate_coordinates(window.m_wxwindow, window.m_widget, 0, 0, &x, &y);
    return wxRect(x, y, gtk_widget_get_allocated_width(window.m_wxwindow),
                  gtk_widget_get_allocated_height(window.m_wxwindow));
}
