#pragma once

#include "explorer/CFileIcons.h"

#include <wx/treectrl.h>

namespace Quire::Viewer {

class CShellListCtrl;

// The explorer's folder tree: the file system from its root, folders only,
// each folder read when it is first expanded.
class CShellTreeCtrl : public wxTreeCtrl {
public:
    CShellTreeCtrl(wxWindow* parent, wxWindowID id);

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

    CFileIcons m_icons;
    CShellListCtrl* m_pRelatedList = nullptr;
};

} // namespace Quire::Viewer
