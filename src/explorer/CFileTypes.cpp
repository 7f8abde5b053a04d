#include "explorer/CFileTypes.h"

#ifdef _WIN32
// FIXME: Windows names the types with SHGetFileInfo.
#error "CFileTypes has no Windows implementation yet"
#endif

#include <gio/gio.h>

namespace Quire::Viewer {

namespace {

const wxString FOLDER_CONTENT_TYPE = wxS("inode/directory");

wxString TakeText(gchar* text)
{
    const wxString result = wxString::FromUTF8(text ? text : "");
    g_free(text);
    return result;
}

} // namespace

int CFileTypes::TypeOf(const wxString& name, bool folder)
{
    if (folder)
        return Add(FOLDER_CONTENT_TYPE);
    return Add(TakeText(g_content_type_guess(name.utf8_string().c_str(), nullptr, 0, nullptr)));
}

int CFileTypes::Add(const wxString& contentType)
{
    const auto known = m_byContentType.find(contentType);
    if (known != m_byContentType.end())
        return known->second;
    const std::string utf8 = contentType.utf8_string();
    const int type = static_cast<int>(m_types.size());
    m_types.push_back({contentType, TakeText(g_content_type_get_description(utf8.c_str()))});
    m_byContentType.emplace(contentType, type);
    return type;
}

} // namespace Quire::Viewer
