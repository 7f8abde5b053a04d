/*
 * Empties the menu the engine is about to show and fills it with the items CPageMenuItems picks
 * for the spot clicked. Items the engine can do itself become its stock actions under the viewer's
 * labels. The others get an action of their own, whose activation comes back to Run and from there
 * to one of the callbacks given at construction. The signal handler is tied to this object's
 * address, so the destructor has to disconnect it.
 */
#include "reader/CPageMenu.h"

#include "trace/CTrace.h"

#include <wx/intl.h>
#include <wx/webview.h>

#include <webkit2/webkit2.h>

namespace {

using EItem = CPageMenuItems::EItem;

// The labels are looked up each time a menu is built or an item is run, so they follow the
// translation in force then. A separator has no label and gives an empty string.
wxString LabelOf(EItem item)
{
    switch (item) {
    case EItem::OpenLink: return _("Open Link");
    case EItem::CopyLinkAddress: return _("Copy Link Address");
    case EItem::Back: return _("Back");
    case EItem::Forward: return _("Forward");
    case EItem::Reload: return _("Reload");
    case EItem::Cut: return _("Cut");
    case EItem::Copy: return _("Copy");
    case EItem::Paste: return _("Paste");
    case EItem::SelectAll: return _("Select All");
    // Texts outside ASCII are read as UTF-8 whatever the locale's charset.
    case EItem::Find: return wxGetTranslation(wxString::FromUTF8("Find…"));
    case EItem::ZoomIn: return _("Zoom In");
    case EItem::ZoomOut: return _("Zoom Out");
    case EItem::ActualSize: return _("Actual Size");
    case EItem::Fit: return _("Fit to Window");
    case EItem::Print: return wxGetTranslation(wxString::FromUTF8("Print…"));
    case EItem::Separator: break;
    }
    return wxString();
}

// The engine's own action for an item it knows how to do, or none.
bool EngineAction(EItem item, WebKitContextMenuAction& action)
{
    // `action` is written only when the result is true; the caller must not read it otherwise. The
    // items that end in the default branch are the ones Run handles.
    switch (item) {
    case EItem::OpenLink: action = WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK; return true;
    case EItem::CopyLinkAddress: action = WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD; return true;
    case EItem::Back: action = WEBKIT_CONTEXT_MENU_ACTION_GO_BACK; return true;
    case EItem::Forward: action = WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD; return true;
    case EItem::Reload: action = WEBKIT_CONTEXT_MENU_ACTION_RELOAD; return true;
    case EItem::Cut: action = WEBKIT_CONTEXT_MENU_ACTION_CUT; return true;
    case EItem::Copy: action = WEBKIT_CONTEXT_MENU_ACTION_COPY; return true;
    case EItem::Paste: action = WEBKIT_CONTEXT_MENU_ACTION_PASTE; return true;
    case EItem::SelectAll: action = WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL; return true;
    default: return false;
    }
}

// What one menu item needs to find its way back: a plain pointer to the menu's owner, which must
// still exist when the item is activated, and the item chosen.
struct CActivation {
    const CPageMenu* menu;
    EItem item;
};

} // namespace

CPageMenu::CPageMenu(wxWebView& browser, CActions actions)
    : m_pView(static_cast<WebKitWebView*>(browser.GetNativeBackend()))
    , m_actions(std::move(actions))
{
    // A reference of its own keeps the view valid until the destructor has disconnected from it,
    // even if the browser window goes first.
    g_object_ref(m_pView);
    g_signal_connect(m_pView, "context-menu", G_CALLBACK(&CPageMenu::OnContextMenu), this);
}

CPageMenu::~CPageMenu()
{
    // Finds the handler by the `this` given when connecting. It must come before the reference is
    // dropped, which may free the view.
    g_signal_handlers_disconnect_by_data(m_pView, this);
    g_object_unref(m_pView);
}

int CPageMenu::OnContextMenu(WebKitWebView* view, WebKitContextMenu* menu, GdkEvent* /*event*/,
                             WebKitHitTestResult* hit, CPageMenu* self)
{
    CPageMenuItems::CContext context;
    context.m_bLink = webkit_hit_test_result_context_is_link(hit);
    context.m_bSelection = webkit_hit_test_result_context_is_selection(hit);
    context.m_bEditable = webkit_hit_test_result_context_is_editable(hit);
    context.m_bCanGoBack = webkit_web_view_can_go_back(view);
    context.m_bCanGoForward = webkit_web_view_can_go_forward(view);
    // An empty callback is how a window says it does not fit pages; the Fit item is then left out.
    context.m_bCanFit = static_cast<bool>(self->m_actions.m_onFit);

    webkit_context_menu_remove_all(menu);
    nlohmann::ordered_json labels = nlohmann::ordered_json::array();
    // A click on a link inside selected text, outside a field, gives Open Link, Copy Link Address,
    // a separator, Copy and Select All. All four commands are stock actions, so nothing in that
    // menu reaches Run.
    for (const EItem item : CPageMenuItems::For(context)) {
        if (item == EItem::Separator) {
            webkit_context_menu_append(menu, webkit_context_menu_item_new_separator());
            labels.push_back("-");
            continue;
        }
        const wxString label = LabelOf(item);
        labels.push_back(TraceText(label));
        WebKitContextMenuAction engineAction;
        if (EngineAction(item, engineAction)) {
            // The engine carries out the command by itself, so choosing such an item writes no
            // "page-menu-item" trace.
            webkit_context_menu_append(menu, webkit_context_menu_item_new_from_stock_action_with_label(
                                                 engineAction, label.utf8_string().c_str()));
            continue;
        }
        // The item holds the action, and the action its activation, for as
        // long as the menu lives.
        // The engine finds a menu's actions by name: each its own.
        const std::string name = "page-menu-" + std::to_string(static_cast<int>(item));
        // The number in the name is the item's place in the enum: Find, the tenth, becomes
        // "page-menu-9". An item appears at most once in a menu, so the names do not clash.
        GSimpleAction* action = g_simple_action_new(name.c_str(), nullptr);
        // The activation belongs to the signal connection: the last function deletes it when the
        // connection is destroyed, whether or not the item was ever chosen.
        g_signal_connect_data(
            action, "activate", G_CALLBACK(+[](GSimpleAction*, GVariant*, CActivation* activation) {
                activation->menu->Run(activation->item);
            }),
            new CActivation{self, item}, [](gpointer data, GClosure*) { delete static_cast<CActivation*>(data); },
            GConnectFlags(0));
        webkit_context_menu_append(
            menu, webkit_context_menu_item_new_from_gaction(G_ACTION(action), label.utf8_string().c_str(), nullptr));
        // Drops the reference from g_simple_action_new; the menu item holds its own, and with it
        // the action ends when the menu does.
        g_object_unref(action);
    }
    CTrace::Instance().Write({{"event", "page-menu"},
                              {"link", context.m_bLink},
                              {"selection", context.m_bSelection},
                              {"editable", context.m_bEditable},
                              {"items", labels}});
    return FALSE; // the engine shows the menu as it now is
}

// Only the viewer's own items have a callback here. The pointer stays null for the rest, and a
// callback left empty is passed over, as calling an empty std::function would throw.
void CPageMenu::Run(EItem item) const
{
    CTrace::Instance().Write({{"event", "page-menu-item"}, {"item", TraceText(LabelOf(item))}});
    const std::function<void()>* action = nullptr;
    switch (item) {
    case EItem::Find: action = &m_actions.m_onFind; break;
    case EItem::ZoomIn: action = &m_actions.m_onZoomIn; break;
    case EItem::ZoomOut: action = &m_actions.m_onZoomOut; break;
    case EItem::ActualSize: action = &m_actions.m_onActualSize; break;
    case EItem::Fit: action = &m_actions.m_onFit; break;
    case EItem::Print: action = &m_actions.m_onPrint; break;
    default: break;
    }
    if (action && *action)
        (*action)();
}
