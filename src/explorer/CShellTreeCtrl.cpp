/*
 * Fills a tree with folders on demand, each item below the hidden root carrying its path as item
 * data. Expanding an item by hand and walking down a path from code both end in the same read
 * step, which fills an item at most once. A change of selection, by the reader or from code, hands
 * the item's path to the linked list, if there is one.
 */
#include "explorer/CShellTreeCtrl.h"

#include "explorer/CFolderReader.h"
#include "explorer/CNameOrder.h"
#include "explorer/CShellListCtrl.h"

#include <wx/tokenzr.h>

#include <algorithm>

namespace Quire::Viewer {

namespace {

// CFileIcons compares with this exact text to fall back to the stock folder picture when the theme
// has no icon.
const wxString FOLDER_TYPE = wxS("inode/directory");

// What the tree keeps of each folder.
class CFolderItem : public wxTreeItemData {
public:
    explicit CFolderItem(const wxString& path) : m_strPath(path) {}

    wxString m_strPath;
    // Never cleared again, so an item once read is not refreshed from disk.
    bool m_bRead = false;
};

wxString ChildPath(const wxString& folder, const wxString& name)
{
    return folder.EndsWith(wxS("/")) ? folder + name : folder + wxS("/") + name;
}

} // namespace

CShellTreeCtrl::CShellTreeCtrl(wxWindow* parent, wxWindowID id)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxTR_HIDE_ROOT)
{
    // SetImageList leaves ownership with m_icons, where AssignImageList would have the tree delete
    // the list.
    SetImageList(&m_icons.GetImageList());
    SetPlaces({{wxS("/"), wxS("/")}});

    Bind(wxEVT_TREE_ITEM_EXPANDING, &CShellTreeCtrl::OnItemExpanding, this);
    Bind(wxEVT_TREE_SEL_CHANGED, &CShellTreeCtrl::OnSelectionChanged, this);
}

void CShellTreeCtrl::SetPlaces(const std::vector<CExplorerPlaces::CPlace>& places)
{
    DeleteAllItems();
    m_places = places;
    const wxTreeItemId root = AddRoot(wxString());
    for (const CExplorerPlaces::CPlace& place : m_places)
        AddFolder(root, place.m_strLabel, place.m_strPath);
}

bool CShellTreeCtrl::SelectPath(const wxString& folder)
{
    wxString realPath;
    if (!CFolderReader::FindFolder(folder, &realPath))
        return false;
    // Under the first place that holds the folder: the book's own before
    // the home folder or the computer that hold it too.
    const int place = CExplorerPlaces::PlaceOf(m_places, realPath);
    if (place < 0)
        return false;
    wxTreeItemIdValue cookie;
    wxTreeItemId item = GetFirstChild(GetRootItem(), cookie);
    // The top items stand in the order of m_places, so place 2 is two steps after the first child.
    for (int i = 0; i < place; ++i)
        item = GetNextChild(GetRootItem(), cookie);
    wxString path = m_places[place].m_strPath;
    // For the place "/data" and the real path "/data/books/old", Mid leaves "/books/old", and the
    // steps are "books" and "old"; wxTOKEN_STRTOK drops the empty piece before the first slash.
    // When the folder is the place itself, nothing is left and the place's own item gets selected.
    for (const wxString& name :
         wxStringTokenize(realPath.Mid(path == wxS("/") ? 0 : path.length()), wxS("/"), wxTOKEN_STRTOK)) {
        Expand(item);
        path = ChildPath(path, name);
        const wxTreeItemId child = FindChild(item, name);
        // A hidden folder is left out of the tree until a path leads through it.
        item = child.IsOk() ? child : AddFolder(item, name, path);
    }
    SelectItem(item);
    EnsureVisible(item);
    return true;
}

wxString CShellTreeCtrl::GetSelectedFolder() const
{
    const wxTreeItemId item = GetSelection();
    if (!item.IsOk())
        return wxString();
    // The cast holds because every item but the hidden root comes from AddFolder, which attaches a
    // CFolderItem.
    return static_cast<CFolderItem*>(GetItemData(item))->m_strPath;
}

void CShellTreeCtrl::SetRelatedList(CShellListCtrl* list)
{
    // Links both directions at once; `list` must not be null.
    m_pRelatedList = list;
    list->SetRelatedTree(this);
}

wxTreeItemId CShellTreeCtrl::AddFolder(const wxTreeItemId& parent, const wxString& name, const wxString& path)
{
    // Whether a folder has folders shows only when it is read; until then
    // every folder offers to expand.
    const wxTreeItemId item = AppendItem(parent, name, m_icons.IndexOf(FOLDER_TYPE), -1, new CFolderItem(path));
    SetItemHasChildren(item, true);
    return item;
}

void CShellTreeCtrl::ReadChildren(const wxTreeItemId& item)
{
    auto* data = static_cast<CFolderItem*>(GetItemData(item));
    if (data->m_bRead)
        return;
    // Both OnItemExpanding and FindChild come here, often for the same item; without the mark its
    // folders would be added twice.
    data->m_bRead = true;
    std::vector<CFolderEntry> folders = CFolderReader::Read(data->m_strPath, CFolderReader::EContents::FoldersOnly);
    std::sort(folders.begin(), folders.end(), [](const CFolderEntry& a, const CFolderEntry& b) {
        return CNameOrder::Compare(a.m_strName, b.m_strName) < 0;
    });
    for (const CFolderEntry& folder : folders)
        AddFolder(item, folder.m_strName, ChildPath(data->m_strPath, folder.m_strName));
    // An unreadable folder also reads as empty, so it loses its expand button too.
    if (folders.empty())
        SetItemHasChildren(item, false);
}

wxTreeItemId CShellTreeCtrl::FindChild(const wxTreeItemId& parent, const wxString& name)
{
    ReadChildren(parent);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie)) {
        // An exact match is enough, as SelectPath takes its names from the path as it stands on
        // disk.
        if (GetItemText(child) == name)
            return child;
    }
    return wxTreeItemId();
}

void CShellTreeCtrl::OnItemExpanding(wxTreeEvent& event)
{
    ReadChildren(event.GetItem());
}

void CShellTreeCtrl::OnSelectionChanged(wxTreeEvent& event)
{
    if (m_pRelatedList && event.GetItem().IsOk())
        m_pRelatedList->DisplayFolder(static_cast<CFolderItem*>(GetItemData(event.GetItem()))->m_strPath);
}

} // namespace Quire::Viewer
