#include "browser/CSharedWebProcess.h"

#include <wx/webview.h>

#include <webkit2/webkit2.h>

namespace {

WebKitWebView* s_pRelatedView = nullptr;
WebKitWebContext* s_pContext = nullptr;

} // namespace

CSharedWebProcess::CSharedWebProcess(const wxWebView* related)
{
    s_pRelatedView = related ? static_cast<WebKitWebView*>(related->GetNativeBackend()) : nullptr;
}

CSharedWebProcess::~CSharedWebProcess()
{
    s_pRelatedView = nullptr;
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
