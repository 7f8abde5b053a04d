/*
 * Works out where the viewer's resources, icons and message catalogues lie, starting from the
 * program's own folder. The constructor looks at the disk once, decides between the two layouts
 * and stores the finished folder paths; the accessors only hand these out or build on them. Stored
 * folders end in "/", so names can be appended directly.
 */
#include "resources/CInstallLayout.h"

#include "platform/CFileLookup.h"
#include "platform/GetExecutablePath.h"

#include <filesystem>
#include <system_error>

using Quire::Viewer::CFileLookup;

#if !defined(QUIRE_DATA_FROM_BIN) || !defined(QUIRE_ICONS_FROM_BIN) || !defined(QUIRE_LOCALE_FROM_BIN)                 \
    || !defined(QUIRE_APP_ID)
#error "The build names the installation's data, icon and locale folders and the application id"
#endif

namespace {

// `folder` joined with `relative`, without "." and ".." steps, ending in "/".
wxString FolderPath(const std::filesystem::path& folder, const wxString& relative)
{
    // Works on the text alone, so the folder need not exist: "/opt/q/bin" with "../share/q"
    // becomes "/opt/q/share/q/".
    const std::filesystem::path path = (folder / CFileLookup::ToFsPath(relative)).lexically_normal();
    const wxString text = CFileLookup::FromFsPath(path);
    return text.EndsWith(wxS("/")) ? text : text + wxS("/");
}

bool IsFolder(const wxString& path)
{
    std::error_code error;
    // The error overload makes a missing or unreadable path count as no folder instead of
    // throwing.
    return std::filesystem::is_directory(CFileLookup::ToFsPath(path), error);
}

} // namespace

CInstallLayout::CInstallLayout(const wxString& programPath, const CInstalledFolders& installed)
    : m_strIconName(installed.m_strIconName)
{
    const std::filesystem::path programFolder = CFileLookup::ToFsPath(programPath).parent_path();
    const wxString beside = FolderPath(programFolder, wxS("resources"));
    const wxString installedData = FolderPath(programFolder, installed.m_strData);
    // The build tree, and a viewer copied with its resources, have them
    // beside the program: only without them is its folder an installation's.
    m_bInstalled = !IsFolder(beside) && IsFolder(installedData);
    // When neither folder exists, the paths beside the program are used.
    m_strResourceFolder = m_bInstalled ? installedData : beside;
    m_strIconFolder = m_bInstalled ? FolderPath(programFolder, installed.m_strIcons) : beside + wxS("icons/");
    m_strLocaleFolder = FolderPath(programFolder, m_bInstalled ? installed.m_strLocale : wxString(wxS("locale")));
}

CInstallLayout CInstallLayout::OfThisProgram()
{
    return CInstallLayout(Quire::Viewer::GetExecutablePath(), {wxS(QUIRE_DATA_FROM_BIN), wxS(QUIRE_ICONS_FROM_BIN),
                                                               wxS(QUIRE_LOCALE_FROM_BIN), wxS(QUIRE_APP_ID)});
}

wxString CInstallLayout::IconFile(int size) const
{
    // Size 48 gives "hicolor/48x48/apps/" below the icon folder; whether the file exists is not
    // checked.
    return m_strIconFolder + wxString::Format(wxS("hicolor/%dx%d/apps/"), size, size) + m_strIconName + wxS(".png");
}
