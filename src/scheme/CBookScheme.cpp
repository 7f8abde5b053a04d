#include "scheme/CBookScheme.h"

#include "address/CBookUrl.h"
#include "address/CPercentEscapes.h"
#include "commands/CHtmlAttribute.h"
#include "platform/CFileLookup.h"
#include "platform/CFilePartStream.h"
#include "platform/CLocaleName.h"
#include "scheme/CByteRange.h"
#include "scheme/CFlashPlayer.h"
#include "scheme/CMovieFontDemand.h"
#include "scheme/CMovieServing.h"
#include "trace/CTrace.h"

#include <gio/gio.h>
#include <webkit2/webkit2.h>

#include <cstring>
#include <filesystem>
#include <system_error>

using Quire::Viewer::CFileLookup;
using Quire::Viewer::CFilePartStream;

namespace {

// What the scheme serves: the book's files, and the page that stands in for
// a missing start page.
struct CServed {
    CBookFiles m_files;
    CBookScheme::CMissingPage m_missingPage;
};

wxString NormalPath(const wxString& path)
{
    return CFileLookup::FromFsPath(CFileLookup::ToFsPath(path).lexically_normal());
}

// Whether the escaped request path names the missing page; the browser has
// taken out any "." and ".." steps of the path it was given.
bool IsMissingPage(const CBookScheme::CMissingPage& missing, const wxString& escapedPath)
{
    wxString path;
    return !missing.m_strPath.empty() && Quire::Viewer::CPercentEscapes::DecodeUtf8(escapedPath, nullptr, path)
           && NormalPath(path) == NormalPath(missing.m_strPath);
}

// Whether the request is for a document (a window's or a frame's page) that
// has a page to stand in for it; a missing picture, script or style sheet
// fails as it does in any browser.
bool IsMissingDocument(const CBookScheme::CMissingPage& missing, WebKitURISchemeRequest* request,
                       const wxString& escapedPath, wxString& path)
{
    return missing.m_isDocument && missing.m_documentPage
           && missing.m_isDocument(wxString::FromUTF8(webkit_uri_scheme_request_get_uri(request)))
           && Quire::Viewer::CPercentEscapes::DecodeUtf8(escapedPath, nullptr, path);
}

// The page shown in place of a missing one: the text as its title, which
// the window's caption shows, and as its body.
std::string MissingPage(const wxString& text)
{
    const wxString escaped = Quire::Viewer::CHtmlAttribute::Escape(text);
    return ("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + escaped
            + "</title>\n</head>\n<body>\n<p>" + escaped + "</p>\n</body>\n</html>\n")
        .utf8_string();
}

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

// Answers with `stream` (taken) of `length` bytes and the given status;
// `location`, when not empty, is the file's own address, and `byteCounts`
// those of a movie served otherwise than the file (CMovieServing).
void Answer(WebKitURISchemeRequest* request, GInputStream* stream, gint64 length, int status, const char* reason,
            const std::string& type, const std::string& contentRange, const std::string& location,
            const std::string& byteCounts = {})
{
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, length);
    webkit_uri_scheme_response_set_status(response, static_cast<guint>(status), reason);
    webkit_uri_scheme_response_set_content_type(response, type.c_str());
    // Book pages fetch what the scheme serves (the player its code, the
    // player the movies); the scheme is local, so other origins cannot.
    // Fetches read the type from the headers: without it the player's code
    // cannot be compiled while it streams in.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
    soup_message_headers_append(headers, "Content-Type", type.c_str());
    // The media player seeks in a long video by asking for the bytes from
    // a point on.
    soup_message_headers_append(headers, "Accept-Ranges", "bytes");
    if (!contentRange.empty())
        soup_message_headers_append(headers, "Content-Range", contentRange.c_str());
    if (!location.empty())
        soup_message_headers_append(headers, "Content-Location", location.c_str());
    // The page reads it from the player's fetch (moviebytes.js).
    if (!byteCounts.empty()) {
        soup_message_headers_append(headers, "Quire-Movie-Bytes", byteCounts.c_str());
        soup_message_headers_append(headers, "Access-Control-Expose-Headers", "Quire-Movie-Bytes");
    }
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
}

// A page the viewer makes itself (not a file of the book).
void ServePage(WebKitURISchemeRequest* request, const std::string& page, int status, const char* reason)
{
    GBytes* bytes = g_bytes_new(page.data(), page.size());
    Answer(request, g_memory_input_stream_new_from_bytes(bytes), static_cast<gint64>(page.size()), status, reason,
           "text/html; charset=utf-8", "", "");
    g_bytes_unref(bytes);
}

// Bytes the viewer makes itself, whole.
void ServeBytes(WebKitURISchemeRequest* request, const std::string& content, const std::string& type)
{
    GBytes* bytes = g_bytes_new(content.data(), content.size());
    Answer(request, g_memory_input_stream_new_from_bytes(bytes), static_cast<gint64>(content.size()), 200, "OK", type,
           "", "");
    g_bytes_unref(bytes);
}

// Whether the page asking for a movie font holds a movie that may draw
// device text.
bool MovieFontWanted(WebKitURISchemeRequest* request, const CBookFiles& files)
{
    return CMovieFontDemand::Wanted(
        files, CMovieFontDemand::MoviesOf(wxString::FromUTF8(webkit_uri_scheme_request_get_uri(request))));
}

// The part of `size` bytes that the request's Range header asks for, as
// `open(first, length)` streams it; `location` is the file's own address.
template <typename FOpen>
void ServeRange(WebKitURISchemeRequest* request, const wxString& path, const wxString& file, std::uint64_t size,
                const std::string& location, const FOpen& open, const std::string& byteCounts = {})
{
    SoupMessageHeaders* requestHeaders = webkit_uri_scheme_request_get_http_headers(request);
    const char* asked = requestHeaders ? soup_message_headers_get_one(requestHeaders, "Range") : nullptr;
    const CByteRange range = CByteRange::Of(asked ? asked : "", size);
    const std::string type = CBookFiles::MimeType(file).utf8_string();
    if (range.m_eKind == CByteRange::EKind::Unsatisfiable) {
        Answer(request, g_memory_input_stream_new(), 0, 416, "Range Not Satisfiable", type, range.ContentRange(size),
               "");
        return;
    }
    const bool part = range.m_eKind == CByteRange::EKind::Part;
    const std::uint64_t first = part ? range.m_nFirst : 0;
    const std::uint64_t length = part ? range.m_nLength : size;
    // A HEAD request (the layer asks a media file's address so) gets the
    // headers alone: the engine reads whatever body it is given, which for
    // a long video is hundreds of megabytes through memory.
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    if (method && strcmp(method, "HEAD") == 0) {
        Answer(request, g_memory_input_stream_new(), 0, part ? 206 : 200, part ? "Partial Content" : "OK", type,
               part ? range.ContentRange(size) : std::string(), location, byteCounts);
        return;
    }
    GInputStream* stream = open(first, length);
    if (!stream) {
        Refuse(request, path);
        return;
    }
    Answer(request, stream, static_cast<gint64>(length), part ? 206 : 200, part ? "Partial Content" : "OK", type,
           part ? range.ContentRange(size) : std::string(), location, byteCounts);
}

// A movie as the player gets it (CMovieServing), when it differs from the
// file: written to the trace while a code page is known, with the reasons.
bool ServeRewrittenMovie(WebKitURISchemeRequest* request, const wxString& path, const wxString& file,
                         const std::string& diskPath, const wxString& codePage, const std::string& location)
{
    if (!CFlashPlayer::IsMovie(file))
        return false;
    CMovieServing::CResult result = CMovieServing::Of(diskPath, codePage);
    if (!codePage.empty()) {
        CTrace::Instance().Write({{"event", "movie"},
                                  {"file", TraceText(file)},
                                  {"converted", result.m_conversion.m_eOutcome == CMovieRecoder::EOutcome::Converted},
                                  {"reason", result.m_conversion.m_strReason},
                                  {"scripted", result.m_scripting.m_eOutcome == CMovieScripting::EOutcome::Scripted},
                                  {"scripting", result.m_scripting.m_strReason}});
    }
    if (result.m_strMovie.empty())
        return false;
    auto* movie = new std::string(std::move(result.m_strMovie));
    GBytes* bytes = g_bytes_new_with_free_func(
        movie->data(), movie->size(), [](gpointer data) { delete static_cast<std::string*>(data); }, movie);
    ServeRange(
        request, path, file, g_bytes_get_size(bytes), location,
        [bytes](std::uint64_t first, std::uint64_t length) {
            GBytes* part = g_bytes_new_from_bytes(bytes, static_cast<gsize>(first), static_cast<gsize>(length));
            GInputStream* stream = g_memory_input_stream_new_from_bytes(part);
            g_bytes_unref(part);
            return stream;
        },
        result.m_strByteCounts);
    g_bytes_unref(bytes);
    return true;
}

// The file, or the part of it the request's Range header asks for, read
// from disk as the browser consumes it. Its `file:` address goes with it:
// the media player reads no other scheme than that of files (and the web's).
// Movies go as the player gets them.
void ServeFile(WebKitURISchemeRequest* request, const wxString& path, const wxString& file, const std::string& diskPath,
               const wxString& codePage)
{
    gchar* address = g_filename_to_uri(diskPath.c_str(), nullptr, nullptr);
    const std::string location = address ? address : "";
    g_free(address);
    if (ServeRewrittenMovie(request, path, file, diskPath, codePage, location))
        return;
    std::error_code failure;
    const std::uint64_t size = std::filesystem::file_size(std::filesystem::path(diskPath), failure);
    if (failure) {
        Refuse(request, path);
        return;
    }
    ServeRange(request, path, file, size, location, [&diskPath](std::uint64_t first, std::uint64_t length) {
        wxString error;
        return CFilePartStream::Open(diskPath, first, length, error);
    });
}

void Serve(WebKitURISchemeRequest* request, gpointer data)
{
    const auto* served = static_cast<const CServed*>(data);
    const wxString path = wxString::FromUTF8(webkit_uri_scheme_request_get_path(request));
    wxString file;
    std::string diskPath;
    wxString missingPath;
    if (served->m_files.Resolve(path, file, &diskPath)) {
        if (WantsMovieHostPage(request, file))
            ServePage(request, CFlashPlayer::HostPage(MovieName(request)), 200, "OK");
        else if (served->m_files.IsMovieFont(file) && !MovieFontWanted(request, served->m_files))
            ServeBytes(request, CMovieFontDemand::NoFonts(), "application/x-shockwave-flash");
        else
            ServeFile(request, path, file, diskPath, served->m_files.LegacyCodePage());
    } else if (IsMissingPage(served->m_missingPage, path)) {
        const CBookScheme::CMissingPage& missing = served->m_missingPage;
        ServePage(request, missing.m_strPage.empty() ? MissingPage(missing.m_strText) : missing.m_strPage.utf8_string(),
                  404, "Not Found");
    } else if (IsMissingDocument(served->m_missingPage, request, path, missingPath)) {
        ServePage(request, served->m_missingPage.m_documentPage(missingPath).utf8_string(), 404, "Not Found");
    } else {
        Refuse(request, path);
    }
}

} // namespace

void CBookScheme::Register(WebKitWebContext* context, const CBookFiles& files, const wxString& locale,
                           const CMissingPage& missingPage)
{
    webkit_web_context_register_uri_scheme(context, Quire::Viewer::CBookUrl::SCHEME, Serve,
                                           new CServed{files, missingPage},
                                           [](gpointer data) { delete static_cast<CServed*>(data); });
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
