#include "shell/CBookScheme.h"

#include "address/CBookUrl.h"
#include "shell/CFlashPlayer.h"
#include "shell/CLocaleName.h"
#include "shell/CTrace.h"

#include <gio/gio.h>
#include <webkit2/webkit2.h>

#include <cstring>

namespace {

void Refuse(WebKitURISchemeRequest* request, const wxString& path)
{
    GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not a file of this book: %s",
                                path.utf8_string().c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
}

// A movie opened as a document (the browser asks for a page) gets a page
// around it; the player then asks for the movie itself.
bool WantsMovieHostPage(WebKitURISchemeRequest* request, const wxString& file)
{
    if (!CFlashPlayer::IsMovie(file))
        return false;
    SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
    const char* accept = headers ? soup_message_headers_get_one(headers, "Accept") : nullptr;
    return accept && strstr(accept, "text/html");
}

// The movie's last path segment with the request's query, as the host
// page's player asks for it.
wxString MovieName(WebKitURISchemeRequest* request)
{
    const wxString uri = wxString::FromUTF8(webkit_uri_scheme_request_get_uri(request)).BeforeFirst('#');
    return uri.AfterLast('/');
}

void Serve(WebKitURISchemeRequest* request, gpointer data)
{
    const auto* files = static_cast<const CBookFiles*>(data);
    const wxString path = wxString::FromUTF8(webkit_uri_scheme_request_get_path(request));
    wxString file;
    std::string diskPath;
    if (!files->Resolve(path, file, &diskPath)) {
        Refuse(request, path);
        return;
    }
    const bool hostPage = WantsMovieHostPage(request, file);
    gchar* contents = nullptr;
    gsize length = 0;
    if (hostPage) {
        const std::string page = CFlashPlayer::HostPage(MovieName(request));
        length = page.size();
        contents = static_cast<gchar*>(g_memdup2(page.data(), length));
    } else if (!g_file_get_contents(diskPath.c_str(), &contents, &length, nullptr)) {
        Refuse(request, path);
        return;
    }
    GBytes* bytes = g_bytes_new_take(contents, length);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(length));
    webkit_uri_scheme_response_set_status(response, 200, "OK");
    const std::string type = hostPage ? std::string("text/html; charset=utf-8")
                                      : CBookFiles::MimeType(file).utf8_string();
    webkit_uri_scheme_response_set_content_type(response, type.c_str());
    // Book pages fetch what the scheme serves (the player its code, the
    // player the movies); the scheme is local, so other origins cannot.
    // Fetches read the type from the headers: without it the player's code
    // cannot be compiled while it streams in.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
    soup_message_headers_append(headers, "Content-Type", type.c_str());
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

} // namespace

void CBookScheme::Register(const CBookFiles& files, const wxString& locale)
{
    WebKitWebContext* context = webkit_web_context_get_default();
    webkit_web_context_register_uri_scheme(context, Quire::Viewer::CBookUrl::SCHEME, Serve, new CBookFiles(files),
                                           [](gpointer data) { delete static_cast<CBookFiles*>(data); });
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, Quire::Viewer::CBookUrl::SCHEME);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, Quire::Viewer::CBookUrl::SCHEME);
    // Local, like file:, so that a web page can neither load nor navigate to
    // the book's files.
    webkit_security_manager_register_uri_scheme_as_local(security, Quire::Viewer::CBookUrl::SCHEME);

    const std::string tag = CLocaleName(locale).LanguageTag().utf8_string();
    const gchar* languages[] = {tag.c_str(), "en-US", nullptr};
    webkit_web_context_set_preferred_languages(context, languages);
}
