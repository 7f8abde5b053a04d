#pragma once

#include "explorer/CFileIcons.h"
#include "explorer/CFolderListing.h"

#include <wx/listctrl.h>

#include <functional>

namespace Quire::Viewer {

class CShellTreeCtrl;

// The explorer's item list: a folder's folders and files in a report of
// name, size, type and date, sorted by a click on a column's header. Rows
// are drawn from the listing as they come into view, so a folder of any
// length opens at once.
class CShellListCtrl : public wxListCtrl {
public:
    CShellListCtrl(wxWindow* parent, wxWindowID id);

    // Lists `folder`. False, leaving the list as it was, when `folder` names
    // no folder; a folder that cannot be read lists nothing.
    bool DisplayFolder(const wxString& folder);

    const CFolderListing& GetListing() const { return m_listing; }

    // Set by the tree this list follows (CShellTreeCtrl::SetRelatedList).
    void SetRelatedTree(CShellTreeCtrl* tree) { m_pRelatedTree = tree; }

    // Called each time the list has shown a folder.
    std::function<void()> m_onFolderDisplayed;

    // Opens a file the reader activated, as the viewer opens a document of
    // the book; false when nothing could open it. Set by whoever shows the
    // explorer.
    std::function<bool(const wxString& path)> m_onOpenFile;

private:
    wxString OnGetItemText(long row, long column) const override;
    int OnGetItemImage(long row) const override;

    void ShowListingSortIndicator();
    void OpenItem(long row);
    void OpenItemWith(long row);
    void ShowMenu(long row);

    void OnItemActivated(wxListEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnItemRightClick(wxListEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

    // Types and icons are looked up when a row first shows.
    mutable CFolderListing m_listing;
    mutable CFileIcons m_icons;
    CShellTreeCtrl* m_pRelatedTree = nullptr;
};

} // namespace Quire::Viewer
