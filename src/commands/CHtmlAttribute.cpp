/*
 * Escapes in a single pass over the source, so the ampersands of entities just written are not
 * escaped again; entities already in the value are.
 */
#include "commands/CHtmlAttribute.h"

namespace Quire::Viewer {

wxString CHtmlAttribute::Escape(const wxString& value)
{
    wxString escaped;
    for (const wxUniChar c : value) {
        if (c == '&')
            escaped += wxS("&amp;");
        else if (c == '"')
            escaped += wxS("&quot;");
        else if (c == '<')
            escaped += wxS("&lt;");
        else if (c == '>')
            escaped += wxS("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

} // namespace Quire::Viewer
