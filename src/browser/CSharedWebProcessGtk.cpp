#include "browser/CSharedWebProcess.h"

#include <wx/webview.h>

#include <webkit2/webkit2.h>

#include <dlfcn.h>

namespace {

WebKitWebView* s_pRelatedView = nullptr;
WebKitWebContext* s_pContext = nullptr;
bool s_bOpenedWindow = false;

} // namespace

CSharedWebProcess::CSharedWebProcess(const wxWebView* related, EFor made)
{
    s_pRelatedView = related ? static_cast<WebKitWebView*>(related->GetNativeBackend()) : nullptr;
    s_bOpenedWindow = made == EFor::OpenedWindow;
}

CSharedWebProcess::~CSharedWebProcess()
{
    s_pRelatedView = nullptr;
    s_bOpenedWindow = false;
}

void CSharedWebProcess::UseContext(WebKitWebContext* context)
{
    s_pContext = context;
}

// wxWidgets makes every browser's view with webkit_web_view_new(). The
// executable exports its own definition, which the toolkit's library binds
// to first: it makes the view related to the one asked for, which puts it
// in that view's web process (and its context). A related view keeps
// settings and scripts of its own; only the process is shared.
extern "C" GtkWidget* webkit_web_view_new()
{
    if (s_pRelatedView)
        return GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", s_pRelatedView, nullptr));
    return webkit_web_view_new_with_context(s_pContext ? s_pContext : webkit_web_context_get_default());
}

// wxWidgets loads the address given to its Create (empty for ours) into each
// view it makes, with webkit_web_view_load_uri(), bound here first as above.
// A window that a page opened is loaded by the engine instead.
extern "C" void webkit_web_view_load_uri(WebKitWebView* view, const gchar* uri)
{
    if (s_bOpenedWindow && (!uri || !*uri))
        return;
    using LoadUri = void (*)(WebKitWebView*, const gchar*);
    static const auto engineLoadUri = reinterpret_cast<LoadUri>(dlsym(RTLD_NEXT, "webkit_web_view_load_uri"));
    engineLoadUri(view, uri);
}
