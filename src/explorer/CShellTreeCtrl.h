#pragma once

#include "explorer/CExplorerPlaces.h"
#include "explorer/CFileIcons.h"

#include <wx/treectrl.h>

namespace Quire::Viewer {

class CShellListCtrl;

// The explorer's folder tree: places at the top (the file system's root
// until it is given others), their folders below, folders only, each folder
// read when it is first expanded.
class CShellTreeCtrl : public wxTreeCtrl {
public:
    CShellTreeCtrl(wxWindow* parent, wxWindowID id);

    // The places at the top of the tree, in this order, in place of those
    // it had; nothing is selected.
    void SetPlaces(const std::vector<CExplorerPlaces::CPlace>& places);

    // Expands the tree down to `folder` and selects it. False, leaving the
    // selection as it was, when `folder` names no folder.
    bool SelectPath(const wxString& folder);

    // The folder of the selected item, or empty text.
    wxString GetSelectedFolder() const;

    // From now on a folder selected here is listed in `list`, and a folder
    // opened in `list` is selected here.
    void SetRelatedList(CShellListCtrl* list);

private:
    wxTreeItemId AddFolder(const wxTreeItemId& parent, const wxString& name, const wxString& path);
    void ReadChildren(const wxTreeItemId& item);
    wxTreeItemId FindChild(const wxTreeItemId& parent, const wxString& name);

    void OnItemExpanding(wxTreeEvent& event);
    void OnSelectionChanged(wxTreeEvent& event);

    std::vector<CExplorerPlaces::CPlace> m_places;
    CFileIcons m_icons;
    CShellListCtrl* m_pRelatedList = nullptr;
};

} // namespace Quire::Viewer
