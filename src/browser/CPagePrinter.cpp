#include "browser/CPagePrinter.h"

#include "trace/CTrace.h"

#include <wx/toplevel.h>
#include <wx/webview.h>

#include <webkit2/webkit2.h>

#include <set>

namespace {

// The browsers whose next print is a movie's.
std::set<const wxWebView*> s_moviePrints;

const char* ViaName(CPagePrinter::EVia via)
{
    switch (via) {
    case CPagePrinter::EVia::Key: return "key";
    case CPagePrinter::EVia::Movie: return "movie";
    case CPagePrinter::EVia::Script: break;
    }
    return "script";
}

void OnPrintFinished(WebKitPrintOperation* operation, gpointer /*data*/)
{
    CTrace::Instance().Write({{"event", "printed"}, {"ok", true}, {"error", nullptr}});
    g_object_unref(operation);
}

void OnPrintFailed(WebKitPrintOperation* operation, GError* error, gpointer /*data*/)
{
    // "finished" follows a failure; it releases the operation.
    g_signal_handlers_disconnect_by_func(operation, reinterpret_cast<gpointer>(OnPrintFinished), nullptr);
    CTrace::Instance().Write(
        {{"event", "printed"}, {"ok", false}, {"error", TraceText(wxString::FromUTF8(error->message))}});
    g_object_unref(operation);
}

void RunDialog(WebKitPrintOperation* operation, wxWebView& browser, CPagePrinter::EVia via)
{
    wxWindow* window = wxGetTopLevelParent(&browser);
    // The operation lives until its printing has finished or failed.
    g_object_ref(operation);
    g_signal_connect(operation, "finished", G_CALLBACK(OnPrintFinished), nullptr);
    g_signal_connect(operation, "failed", G_CALLBACK(OnPrintFailed), nullptr);
    const WebKitPrintOperationResponse response =
        webkit_print_operation_run_dialog(operation, window ? GTK_WINDOW(window->GetHandle()) : nullptr);
    const bool printing = response == WEBKIT_PRINT_OPERATION_RESPONSE_PRINT;
    CTrace::Instance().Write({{"event", "print"},
                              {"via", ViaName(via)},
                              {"answer", printing ? "print" : "cancel"}});
    if (!printing) {
        g_signal_handlers_disconnect_by_func(operation, reinterpret_cast<gpointer>(OnPrintFinished), nullptr);
        g_signal_handlers_disconnect_by_func(operation, reinterpret_cast<gpointer>(OnPrintFailed), nullptr);
        g_object_unref(operation);
    }
}

gboolean OnPrintRequested(WebKitWebView* /*view*/, WebKitPrintOperation* operation, gpointer data)
{
    auto& browser = *static_cast<wxWebView*>(data);
    const bool movie = s_moviePrints.erase(&browser) > 0;
    RunDialog(operation, browser, movie ? CPagePrinter::EVia::Movie : CPagePrinter::EVia::Script);
    return TRUE;
}

void ForgetBrowser(gpointer data, GObject* /*view*/)
{
    s_moviePrints.erase(static_cast<wxWebView*>(data));
}

} // namespace

void CPagePrinter::Serve(wxWebView& browser)
{
    g_signal_connect(browser.GetNativeBackend(), "print", G_CALLBACK(OnPrintRequested), &browser);
    g_object_weak_ref(G_OBJECT(browser.GetNativeBackend()), ForgetBrowser, &browser);
}

void CPagePrinter::ExpectMoviePrint(wxWebView& browser)
{
    s_moviePrints.insert(&browser);
}

void CPagePrinter::Print(wxWebView& browser, EVia via)
{
    WebKitPrintOperation* operation =
        webkit_print_operation_new(static_cast<WebKitWebView*>(browser.GetNativeBackend()));
    RunDialog(operation, browser, via);
    g_object_unref(operation);
}
