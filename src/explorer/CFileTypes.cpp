/*
 * Numbers content types by interning them: a vector holds each distinct type once with its
 * description, and a map leads from the type back to its position.
 */
#include "explorer/CFileTypes.h"

#include "platform/CDesktopText.h"

namespace Quire::Viewer {

namespace {

const wxString FOLDER_CONTENT_TYPE = wxS("inode/directory");

} // namespace

int CFileTypes::TypeOf(const wxString& name, bool folder)
{
    if (folder)
        return Add(FOLDER_CONTENT_TYPE);
    return Add(CDesktopText::GuessContentType(name));
}

int CFileTypes::Add(const wxString& contentType)
{
    const auto known = m_byContentType.find(contentType);
    if (known != m_byContentType.end())
        return known->second;
    // The size before the push becomes the number: 0 for the first type, 1 for the second.
    const int type = static_cast<int>(m_types.size());
    m_types.push_back({contentType, CDesktopText::DescribeContentType(contentType)});
    m_byContentType.emplace(contentType, type);
    return type;
}

} // namespace Quire::Viewer
