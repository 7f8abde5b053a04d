/*
 * Brings prints of a page to one of two ends: the dialog, or a silent print with settings chosen
 * earlier. `Serve` routes the engine's print signal to `OnPrintRequested`, which looks at two
 * tables keyed by browser: a movie job being sent prints silently, and a movie mark only changes
 * what the trace says. `Print` makes its own operation and goes straight to the dialog. A movie
 * job passes through `StartMovieJob`, then `SendMovieJob`, then the page's next print signal,
 * which uses it up.
 */
#include "browser/CPagePrinter.h"

#include "trace/CTrace.h"

#include <wx/toplevel.h>
#include <wx/webview.h>

#include <gtk/gtkunixprint.h>
#include <webkit2/webkit2.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <set>

namespace {

// The browsers whose next print is a movie's.
std::set<const wxWebView*> s_moviePrints;

// What the reader chose for a movie's PrintJob, from its start() to its
// send(), when the browser's next print prints with it.
struct CMovieJob {
    // The job owns one reference to each of the two objects, released by `ForgetJob`. Copying the
    // struct takes no further references, so only the entry in the table may be released.
    GtkPrintSettings* m_pSettings = nullptr;
    GtkPageSetup* m_pPageSetup = nullptr;
    bool m_bSending = false;
};
std::map<const wxWebView*, CMovieJob> s_movieJobs;

void ForgetJob(const wxWebView* browser)
{
    const auto found = s_movieJobs.find(browser);
    if (found == s_movieJobs.end())
        return;
    g_object_unref(found->second.m_pSettings);
    g_object_unref(found->second.m_pPageSetup);
    s_movieJobs.erase(found);
}

const char* ViaName(CPagePrinter::EVia via)
{
    switch (via) {
    case CPagePrinter::EVia::Key: return "key";
    case CPagePrinter::EVia::Movie: return "movie";
    case CPagePrinter::EVia::Menu: return "menu";
    case CPagePrinter::EVia::Script: break;
    }
    return "script";
}

void OnPrintFinished(WebKitPrintOperation* operation, gpointer /*data*/)
{
    CTrace::Instance().Write({{"event", "printed"}, {"ok", true}, {"error", nullptr}});
    g_object_unref(operation);
}

// Were the other handler left connected, a failed print would be traced a second time as a success
// and its reference dropped twice.
void OnPrintFailed(WebKitPrintOperation* operation, GError* error, gpointer /*data*/)
{
    // "finished" follows a failure; it releases the operation.
    g_signal_handlers_disconnect_by_func(operation, reinterpret_cast<gpointer>(OnPrintFinished), nullptr);
    CTrace::Instance().Write(
        {{"event", "printed"}, {"ok", false}, {"error", TraceText(wxString::FromUTF8(error->message))}});
    g_object_unref(operation);
}

GtkWindow* DialogParent(wxWebView& browser)
{
    wxWindow* window = wxGetTopLevelParent(&browser);
    return window ? GTK_WINDOW(window->GetHandle()) : nullptr;
}

void TracePrint(CPagePrinter::EVia via, bool printing)
{
    CTrace::Instance().Write({{"event", "print"}, {"via", ViaName(via)}, {"answer", printing ? "print" : "cancel"}});
}

// The operation lives until its printing has finished or failed.
void KeepUntilPrinted(WebKitPrintOperation* operation)
{
    // `Print` gives up its own reference as soon as the dialog closes, while the printing still
    // goes on; this one carries the operation to its end.
    g_object_ref(operation);
    g_signal_connect(operation, "finished", G_CALLBACK(OnPrintFinished), nullptr);
    g_signal_connect(operation, "failed", G_CALLBACK(OnPrintFailed), nullptr);
}

void PrintJob(WebKitPrintOperation* operation, const CMovieJob& job)
{
    KeepUntilPrinted(operation);
    webkit_print_operation_set_print_settings(operation, job.m_pSettings);
    webkit_print_operation_set_page_setup(operation, job.m_pPageSetup);
    webkit_print_operation_print(operation);
}

void RunDialog(WebKitPrintOperation* operation, wxWebView& browser, CPagePrinter::EVia via)
{
    KeepUntilPrinted(operation);
    const WebKitPrintOperationResponse response = webkit_print_operation_run_dialog(operation, DialogParent(browser));
    const bool printing = response == WEBKIT_PRINT_OPERATION_RESPONSE_PRINT;
    TracePrint(via, printing);
    // After a cancel nothing is printed, so the reference that the handlers would have dropped is
    // dropped here.
    if (!printing) {
        g_signal_handlers_disconnect_by_func(operation, reinterpret_cast<gpointer>(OnPrintFinished), nullptr);
        g_signal_handlers_disconnect_by_func(operation, reinterpret_cast<gpointer>(OnPrintFailed), nullptr);
        g_object_unref(operation);
    }
}

gboolean OnPrintRequested(WebKitWebView* /*view*/, WebKitPrintOperation* operation, gpointer data)
{
    auto& browser = *static_cast<wxWebView*>(data);
    const auto job = s_movieJobs.find(&browser);
    // A job that was started but not yet sent does not take over the page's own print: that one
    // still gets the dialog.
    if (job != s_movieJobs.end() && job->second.m_bSending) {
        PrintJob(operation, job->second);
        ForgetJob(&browser);
        // TRUE tells the engine that the print is dealt with, so it shows no dialog of its own.
        return TRUE;
    }
    // The erase both tests the mark and removes it, so one mark names one print.
    const bool movie = s_moviePrints.erase(&browser) > 0;
    RunDialog(operation, browser, movie ? CPagePrinter::EVia::Movie : CPagePrinter::EVia::Script);
    return TRUE;
}

// Runs when the engine view goes away. The browser pointer serves only as a key here and is not
// followed; a later browser made at the same address must not inherit a mark or a job.
void ForgetBrowser(gpointer data, GObject* /*view*/)
{
    s_moviePrints.erase(static_cast<wxWebView*>(data));
    ForgetJob(static_cast<wxWebView*>(data));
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

bool CPagePrinter::StartMovieJob(wxWebView& browser)
{
    // The dialog as the engine shows it for a page, without the page.
    GtkWidget* dialog = gtk_print_unix_dialog_new(nullptr, DialogParent(browser));
    auto* printDialog = GTK_PRINT_UNIX_DIALOG(dialog);
    gtk_print_unix_dialog_set_manual_capabilities(
        printDialog, static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_GENERATE_PDF | GTK_PRINT_CAPABILITY_COPIES
                                                       | GTK_PRINT_CAPABILITY_COLLATE | GTK_PRINT_CAPABILITY_REVERSE
                                                       | GTK_PRINT_CAPABILITY_SCALE));
    gtk_print_unix_dialog_set_embed_page_setup(printDialog, TRUE);
    const bool accepted = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    // The earlier job goes whatever the reader answered, so a cancel leaves none to send. Its
    // references also have to be released before the entry is written again below.
    ForgetJob(&browser);
    if (accepted) {
        CMovieJob job;
        job.m_pSettings = gtk_print_unix_dialog_get_settings(printDialog);
        // The silent print has no dialog to name a printer, so the name travels in the settings.
        if (GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(printDialog))
            gtk_print_settings_set_printer(job.m_pSettings, gtk_printer_get_name(printer));
        // The dialog keeps ownership of its page setup, unlike the settings, which come as a new
        // reference. The job takes its own before the dialog is destroyed.
        job.m_pPageSetup = GTK_PAGE_SETUP(g_object_ref(gtk_print_unix_dialog_get_page_setup(printDialog)));
        s_movieJobs[&browser] = job;
    }
    gtk_widget_destroy(dialog);
    TracePrint(EVia::Movie, accepted);
    return accepted;
}

// Prints nothing itself: it marks the job, and the page's next print signal does the printing.
bool CPagePrinter::SendMovieJob(wxWebView& browser)
{
    const auto job = s_movieJobs.find(&browser);
    if (job == s_movieJobs.end())
        return false;
    job->second.m_bSending = true;
    return true;
}

std::string CPagePrinter::MovieJobPaper(const wxWebView& browser)
{
    const auto job = s_movieJobs.find(&browser);
    if (job == s_movieJobs.end())
        return "null";
    GtkPageSetup* setup = job->second.m_pPageSetup;
    // Points are rounded to whole numbers: A4 paper, 595.28 by 841.89, is told as 595 by 842. GTK
    // takes the orientation into account, so in landscape the same sheet is 842 by 595.
    const auto points = [](double value) { return static_cast<int>(std::lround(value)); };
    const GtkPageOrientation orientation = gtk_page_setup_get_orientation(setup);
    const bool landscape = orientation == GTK_PAGE_ORIENTATION_LANDSCAPE
                           || orientation == GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE;
    return nlohmann::json{{"paperWidth", points(gtk_page_setup_get_paper_width(setup, GTK_UNIT_POINTS))},
                          {"paperHeight", points(gtk_page_setup_get_paper_height(setup, GTK_UNIT_POINTS))},
                          {"pageWidth", points(gtk_page_setup_get_page_width(setup, GTK_UNIT_POINTS))},
                          {"pageHeight", points(gtk_page_setup_get_page_height(setup, GTK_UNIT_POINTS))},
                          {"orientation", landscape ? "landscape" : "portrait"}}
        .dump();
}
