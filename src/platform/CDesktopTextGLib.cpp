/*
 * Answers questions about file types, sizes and letter case through GLib and GIO. Types are
 * guessed from the name alone, as no file data is passed, so the file need not exist.
 */
#include "platform/CDesktopText.h"

#ifdef _WIN32
// FIXME: Windows names the types with SHGetFileInfo and sizes with StrFormatByteSizeW.
#error "CDesktopText has no Windows implementation yet"
#endif

#include <gio/gio.h>

namespace Quire::Viewer {

namespace {

// Takes ownership of `text` and frees it after copying; null becomes an empty string, which the
// MIME lookup relies on for its fallback.
wxString TakeText(gchar* text)
{
    const wxString result = wxString::FromUTF8(text ? text : "");
    g_free(text);
    return result;
}

} // namespace

wxString CDesktopText::GuessContentType(const wxString& name)
{
    return TakeText(g_content_type_guess(name.utf8_string().c_str(), nullptr, 0, nullptr));
}

wxString CDesktopText::GuessMimeType(const wxString& name)
{
    // The guess and the MIME type are separate allocations: TakeText frees the second, this
    // function the first.
    gchar* contentType = g_content_type_guess(name.utf8_string().c_str(), nullptr, 0, nullptr);
    const wxString mimeType = TakeText(g_content_type_get_mime_type(contentType));
    g_free(contentType);
    return mimeType.empty() ? wxString(wxS("application/octet-stream")) : mimeType;
}

wxString CDesktopText::DescribeContentType(const wxString& contentType)
{
    return TakeText(g_content_type_get_description(contentType.utf8_string().c_str()));
}

wxString CDesktopText::FormatSize(unsigned long long bytes)
{
    return TakeText(g_format_size(bytes));
}

wxChar CDesktopText::ToLower(wxChar c)
{
    return static_cast<wxChar>(g_unichar_tolower(static_cast<gunichar>(c)));
}

} // namespace Quire::Viewer
