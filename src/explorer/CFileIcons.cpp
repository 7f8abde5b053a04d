#include "explorer/CFileIcons.h"

#ifndef __WXGTK__
// FIXME: Windows takes the icons from SHGetFileInfo.
#error "CFileIcons has no implementation for this toolkit yet"
#endif

#include <wx/artprov.h>

#include <gio/gio.h>
#include <gtk/gtk.h>

namespace Quire::Viewer {

namespace {

const int ICON_SIZE = 16;

// The theme's icon for the type, or an invalid bitmap when the theme has none.
wxBitmap ThemeIcon(const wxString& contentType)
{
    GIcon* icon = g_content_type_get_icon(contentType.utf8_string().c_str());
    GtkIconInfo* info = gtk_icon_theme_lookup_by_gicon(gtk_icon_theme_get_default(), icon, ICON_SIZE,
                                                       GTK_ICON_LOOKUP_FORCE_SIZE);
    g_object_unref(icon);
    if (!info)
        return wxBitmap();
    GdkPixbuf* pixbuf = gtk_icon_info_load_icon(info, nullptr);
    g_object_unref(info);
    // The bitmap takes the pixbuf over.
    return pixbuf ? wxBitmap(pixbuf) : wxBitmap();
}

} // namespace

CFileIcons::CFileIcons() : m_images(ICON_SIZE, ICON_SIZE, true)
{
}

int CFileIcons::IndexOf(const wxString& contentType)
{
    const auto known = m_indexByType.find(contentType);
    if (known != m_indexByType.end())
        return known->second;
    wxBitmap bitmap = ThemeIcon(contentType);
    if (!bitmap.IsOk()) {
        const bool folder = contentType == wxS("inode/directory");
        bitmap = wxArtProvider::GetBitmap(folder ? wxART_FOLDER : wxART_NORMAL_FILE, wxART_LIST,
                                          wxSize(ICON_SIZE, ICON_SIZE));
    }
    const int index = bitmap.IsOk() ? m_images.Add(bitmap) : -1;
    m_indexByType.emplace(contentType, index);
    return index;
}

} // namespace Quire::Viewer
