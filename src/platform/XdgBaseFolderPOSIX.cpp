#include "platform/XdgBaseFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace Quire::Viewer {

namespace {

// An absolute folder without trailing separator ("/" stays), or empty text.
// The XDG base directory rules ignore relative paths.
wxString AbsoluteFolder(const char* path)
{
    if (!path || path[0] != '/')
        return wxString();
    wxString folder = wxString::FromUTF8(path);
    while (folder.length() > 1 && folder.EndsWith(wxS("/")))
        folder.RemoveLast();
    return folder;
}

wxString HomeFolder()
{
    const wxString home = AbsoluteFolder(std::getenv("HOME"));
    if (!home.empty())
        return home;
    const passwd* entry = getpwuid(getuid());
    return AbsoluteFolder(entry ? entry->pw_dir : nullptr);
}

} // namespace

wxString XdgBaseFolder(const char* variable, const wxString& underHome)
{
    const wxString folder = AbsoluteFolder(std::getenv(variable));
    if (!folder.empty())
        return folder;
    const wxString home = HomeFolder();
    if (home.empty())
        return wxString();
    // The root as home folder already ends in its separator.
    return (home == wxS("/") ? home : home + wxS("/")) + underHome;
}

} // namespace Quire::Viewer
