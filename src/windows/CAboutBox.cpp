/*
 * Gathers the viewer's build version and the Flash player's version, which is read from the
 * player's package file at each showing, and hands both to the toolkit's About dialog. The trace
 * is written before the dialog opens, so the event is on file while the dialog still stands.
 */
#include "windows/CAboutBox.h"

#include "trace/CTrace.h"
#include "windows/CResources.h"

#include <wx/aboutdlg.h>
#include <wx/ffile.h>
#include <wx/intl.h>

namespace {

// The player's version, as its package names it; empty when it is missing.
wxString PlayerVersion()
{
    wxString text;
    wxFFile file(CResources::Folder() + wxS("ruffle/package.json"));
    if (!file.IsOpened() || !file.ReadAll(&text))
        return wxString();
    // With exceptions turned off, broken JSON gives a discarded value, for which is_object() is
    // false, so the test below catches a failed parse as well as a missing or non-text version.
    const nlohmann::json package = nlohmann::json::parse(text.utf8_string(), nullptr, false);
    if (!package.is_object() || !package.contains("version") || !package["version"].is_string())
        return wxString();
    return wxString::FromUTF8(package["version"].get<std::string>());
}

} // namespace

void CAboutBox::Show(wxWindow& owner)
{
    const wxString version = wxS(QUIRE_VERSION);
    const wxString player = PlayerVersion();
    wxAboutDialogInfo info;
    info.SetName(wxS("Quire Viewer"));
    info.SetVersion(version);
    info.SetDescription(
        _("Reads the electronic books of CDs and folders made for Windows: their pages, movies and documents.")
        + wxS("\n\n")
        + wxString::Format(_("Flash movies play in Ruffle %s."), player.empty() ? wxString(wxS("?")) : player));
    info.SetCopyright(wxS("© 2026 The Quire Viewer authors"));
    info.SetLicence(_("Quire Viewer is free software under the MIT licence.") + wxS("\n\n")
                    + _("Ruffle, the Flash player, is free software under the MIT licence or the Apache licence, "
                        "version 2.0, at your choice."));
    // A missing player version is traced as empty text, while the dialog shows "?" for it.
    CTrace::Instance().Write({{"event", "about"}, {"version", TraceText(version)}, {"player", TraceText(player)}});
    wxAboutBox(info, &owner);
}
