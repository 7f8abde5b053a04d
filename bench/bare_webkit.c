/* bare_webkit: the reference for the viewer's start-up figures. One maximised
 * GTK window with a WebKitWebView, nothing else: it loads a page and exits
 * with code 0 as soon as the page follows a link containing "#app:exit@".
 *
 * usage: bare_webkit [--file-url] [--popup POPUP_PAGE] [--notify] [--as-viewer] [--script FILE]... PAGE
 *
 * With --popup, a link containing "#app:ext_flash@" opens POPUP_PAGE in a
 * second 640 x 480 window, as the viewer's popup does, for the popup figures.
 *
 * With --notify, each navigation of the page and each finished load run a
 * script calling the page's CmdFromApp("notify", "app"), as the viewer
 * notifies its page of each request and each loaded document, for the soak
 * figures.
 *
 * Each --script FILE runs at document start in every frame, as the viewer's
 * own page scripts do, so that what each of them costs a page can be told
 * apart from what the viewer's program adds.
 *
 * Files are served with the type their name tells (pages, scripts,
 * WebAssembly, movies), so that a page may run the viewer's Flash player
 * from the build's folder on a movie, as the floor of the viewer's movie
 * figures; the web context prefers en-US, as the player needs a language.
 *
 * By default the page is served through a custom URI scheme registered on the
 * default web context the way the viewer registers its own (secure,
 * CORS-enabled, local), so that both programs pay for the same load path and
 * the ratio shows what the viewer itself adds; it bears the viewer's scheme
 * name, on which alone the viewer's page scripts act. --file-url loads a
 * plain file:// URL instead, to show what the scheme costs.
 *
 * With --as-viewer the window takes the viewer's settings for book pages
 * (frames and windows script each other, scripts open windows) and serves
 * the types the viewer serves (style sheets, data and images by their
 * names), and writes each title its page takes to standard output as a line
 * "title: TEXT", so that a page's own test suite can be run beside the
 * viewer and its results read (bench/era_suites.py). */

#include <gio/gio.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#define SCHEME "quire-book"
#define MAX_SCRIPTS 8

static const char EXIT_LINK[] = "#app:exit@";
static const char POPUP_LINK[] = "#app:ext_flash@";

static const char NOTIFY_SCRIPT[] = "if (typeof window.CmdFromApp === 'function') window.CmdFromApp('notify', 'app');";

static gboolean use_file_url = FALSE;
static gboolean notify = FALSE;
static gboolean as_viewer = FALSE;
static gchar* popup_page = NULL;
static const char* scripts[MAX_SCRIPTS];
static int script_count = 0;

static const char* content_type(const char* path)
{
    static const char* const types[][2] = {
        {".js", "text/javascript"}, {".wasm", "application/wasm"}, {".swf", "application/x-shockwave-flash"}};
    for (size_t i = 0; i < sizeof types / sizeof types[0]; ++i)
        if (g_str_has_suffix(path, types[i][0]))
            return types[i][1];
    if (!as_viewer)
        return "text/html";
    /* The viewer's own types for what it pins, the desktop's for the rest. */
    static const char* const pinned[][2] = {{".htm", "text/html"}, {".html", "text/html"},
                                            {".css", "text/css"},  {".json", "application/json"},
                                            {".xml", "text/xml"},  {".txt", "text/plain"}};
    for (size_t i = 0; i < sizeof pinned / sizeof pinned[0]; ++i)
        if (g_str_has_suffix(path, pinned[i][0]))
            return pinned[i][1];
    return NULL;
}

static void serve(WebKitURISchemeRequest* request, gpointer data)
{
    (void)data;
    const gchar* path = webkit_uri_scheme_request_get_path(request);
    gchar* contents = NULL;
    gsize length = 0;
    GError* error = NULL;
    if (!g_file_get_contents(path, &contents, &length, &error)) {
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    GBytes* bytes = g_bytes_new_take(contents, length);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, (gint64)length);
    webkit_uri_scheme_response_set_status(response, 200, "OK");
    const char* type = content_type(path);
    gchar* guessed = type ? NULL : g_content_type_guess(path, NULL, 0, NULL);
    gchar* mime = guessed ? g_content_type_get_mime_type(guessed) : NULL;
    webkit_uri_scheme_response_set_content_type(response, type ? type : mime ? mime : "application/octet-stream");
    g_free(mime);
    g_free(guessed);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

static void register_scheme(void)
{
    WebKitWebContext* context = webkit_web_context_get_default();
    static const gchar* const languages[] = {"en-US", NULL};
    webkit_web_context_set_preferred_languages(context, languages);
    webkit_web_context_register_uri_scheme(context, SCHEME, serve, NULL, NULL);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, SCHEME);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, SCHEME);
    webkit_security_manager_register_uri_scheme_as_local(security, SCHEME);
}

/* The path with the characters that would end it escaped, as the viewer does. */
static gchar* engine_url(const char* prefix, const char* path)
{
    GString* url = g_string_new(prefix);
    for (const char* c = path; *c; ++c) {
        if (*c == '%')
            g_string_append(url, "%25");
        else if (*c == '#')
            g_string_append(url, "%23");
        else if (*c == '?')
            g_string_append(url, "%3F");
        else
            g_string_append_c(url, *c);
    }
    return g_string_free(url, FALSE);
}

static gboolean add_scripts(WebKitWebView* view)
{
    WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
    for (int i = 0; i < script_count; ++i) {
        gchar* source = NULL;
        GError* error = NULL;
        if (!g_file_get_contents(scripts[i], &source, NULL, &error)) {
            fprintf(stderr, "bare_webkit: %s\n", error->message);
            g_error_free(error);
            return FALSE;
        }
        WebKitUserScript* script = webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                          WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, NULL, NULL);
        webkit_user_content_manager_add_script(manager, script);
        webkit_user_script_unref(script);
        g_free(source);
    }
    return TRUE;
}

static void open_popup(void)
{
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "bare_webkit popup");
    gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
    GtkWidget* view = webkit_web_view_new();
    gtk_container_add(GTK_CONTAINER(window), view);
    gtk_widget_show_all(window);
    gchar* url = engine_url(use_file_url ? "file://" : SCHEME "://", popup_page);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), url);
    g_free(url);
}

/* Scripts run through the call that wxWidgets' web view uses, so that both
 * programs pay the same for them. */
G_GNUC_BEGIN_IGNORE_DEPRECATIONS
static void on_script_finished(GObject* view, GAsyncResult* result, gpointer data)
{
    (void)data;
    GError* error = NULL;
    WebKitJavascriptResult* value = webkit_web_view_run_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (value)
        webkit_javascript_result_unref(value);
    if (error)
        g_error_free(error);
}

static void notify_page(WebKitWebView* view)
{
    webkit_web_view_run_javascript(view, NOTIFY_SCRIPT, NULL, on_script_finished, NULL);
}
G_GNUC_END_IGNORE_DEPRECATIONS

static void on_title_changed(GObject* view, GParamSpec* property, gpointer data)
{
    (void)property;
    (void)data;
    const gchar* title = webkit_web_view_get_title(WEBKIT_WEB_VIEW(view));
    printf("title: %s\n", title ? title : "");
    fflush(stdout);
}

static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data)
{
    (void)data;
    if (event == WEBKIT_LOAD_FINISHED)
        notify_page(view);
}

static gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer data)
{
    (void)data;
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
        return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (notify)
        notify_page(view);
    if (uri && popup_page && strstr(uri, POPUP_LINK)) {
        webkit_policy_decision_ignore(decision);
        open_popup();
        return TRUE;
    }
    if (uri && strstr(uri, EXIT_LINK)) {
        webkit_policy_decision_ignore(decision);
        /* The viewer's exit command ends the process at once as well. */
        fflush(NULL);
        _exit(0);
    }
    return FALSE;
}

int main(int argc, char** argv)
{
    gboolean file_url = FALSE;
    const char* page = NULL;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--file-url") == 0)
            file_url = TRUE;
        else if (strcmp(argv[i], "--notify") == 0)
            notify = TRUE;
        else if (strcmp(argv[i], "--as-viewer") == 0)
            as_viewer = TRUE;
        else if (strcmp(argv[i], "--popup") == 0 && i + 1 < argc)
            popup_page = g_canonicalize_filename(argv[++i], NULL);
        else if (strcmp(argv[i], "--script") == 0 && i + 1 < argc && script_count < MAX_SCRIPTS)
            scripts[script_count++] = argv[++i];
        else if (!page)
            page = argv[i];
        else
            page = NULL, i = argc;
    }
    if (!page) {
        fprintf(
            stderr,
            "usage: bare_webkit [--file-url] [--popup POPUP_PAGE] [--notify] [--as-viewer] [--script FILE]... PAGE\n");
        return 2;
    }
    gchar* absolute = g_canonicalize_filename(page, NULL);
    use_file_url = file_url;

    gtk_init(&argc, &argv);
    if (!file_url)
        register_scheme();

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "bare_webkit");
    gtk_window_maximize(GTK_WINDOW(window));
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

    GtkWidget* view = webkit_web_view_new();
    if (!add_scripts(WEBKIT_WEB_VIEW(view)))
        return 2;
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), NULL);
    if (notify)
        g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), NULL);
    if (as_viewer) {
        WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view));
        webkit_settings_set_allow_file_access_from_file_urls(settings, TRUE);
        webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
        g_signal_connect(view, "notify::title", G_CALLBACK(on_title_changed), NULL);
    }
    gtk_container_add(GTK_CONTAINER(window), view);
    gtk_widget_show_all(window);

    gchar* url = engine_url(file_url ? "file://" : SCHEME "://", absolute);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), url);
    g_free(url);
    g_free(absolute);

    gtk_main();
    /* Closed by the window manager, not by the page. */
    return 1;
}
