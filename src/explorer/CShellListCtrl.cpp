/*
 * Shows a folder listing as a virtual report list: the control stores only a row count and asks
 * for texts and icons by row while it paints. Displaying a folder or clicking a heading therefore
 * changes the listing first and then refreshes the control. Activating a row and the menu's first
 * command share one path, which sends files to a callback or the program chooser and folders to
 * the linked tree or back into this list.
 */
#include "explorer/CShellListCtrl.h"

#include "explorer/CFolderReader.h"
#include "explorer/COpenWithDialog.h"
#include "explorer/CShellTreeCtrl.h"

#include <wx/menu.h>

namespace Quire::Viewer {

namespace {

const wxString OPEN = wxString::FromUTF8("열기");
const wxString OPEN_WITH = wxString::FromUTF8("다음으로 열기...");

// The position in this table is also the control's column index, which the text, click and sort
// indicator code rely on.
const struct {
    EListColumn column;
    const char* heading;
    wxListColumnFormat format;
    int width;
} COLUMNS[] = {
    {EListColumn::Name, "이름", wxLIST_FORMAT_LEFT, 180},
    {EListColumn::Size, "크기", wxLIST_FORMAT_RIGHT, 70},
    {EListColumn::Type, "유형", wxLIST_FORMAT_LEFT, 150},
    {EListColumn::Modified, "수정한 날짜", wxLIST_FORMAT_LEFT, 130},
};

// Starts above the toolkit's own ids so that the commands cannot clash with them.
enum EMenuId { ID_OPEN = wxID_HIGHEST + 1, ID_OPEN_WITH };

} // namespace

CShellListCtrl::CShellListCtrl(wxWindow* parent, wxWindowID id)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL)
{
    for (const auto& column : COLUMNS)
        AppendColumn(wxString::FromUTF8(column.heading), column.format, column.width);
    // SetImageList leaves ownership with the caller, so the images have to live as long as the
    // control uses them.
    SetImageList(&m_icons.GetImageList(), wxIMAGE_LIST_SMALL);
    ShowListingSortIndicator();

    Bind(wxEVT_LIST_ITEM_ACTIVATED, &CShellListCtrl::OnItemActivated, this);
    Bind(wxEVT_LIST_COL_CLICK, &CShellListCtrl::OnColumnClick, this);
    Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CShellListCtrl::OnItemRightClick, this);
    Bind(wxEVT_CONTEXT_MENU, &CShellListCtrl::OnContextMenu, this);
}

bool CShellListCtrl::DisplayFolder(const wxString& folder)
{
    wxString realPath;
    // Checked before anything changes, so a path that names no folder leaves the current rows on
    // show.
    if (!CFolderReader::FindFolder(folder, &realPath))
        return false;
    m_listing.Read(realPath);
    // The count must follow the new listing before the next paint, or the control would ask for
    // rows that do not exist.
    SetItemCount(static_cast<long>(m_listing.GetCount()));
    if (GetItemCount() > 0) {
        // The index -1 addresses all rows at once. The selection belongs to row numbers, which now
        // stand for another folder's items.
        SetItemState(-1, 0, wxLIST_STATE_SELECTED);
        EnsureVisible(0);
    }
    Refresh();
    if (m_onFolderDisplayed)
        m_onFolderDisplayed();
    return true;
}

wxString CShellListCtrl::OnGetItemText(long row, long column) const
{
    return m_listing.GetText(static_cast<size_t>(row), COLUMNS[column].column);
}

int CShellListCtrl::OnGetItemImage(long row) const
{
    // Goes from row to type number, to content type, to image index; the last is -1 when no icon
    // could be had.
    const int type = m_listing.GetType(static_cast<size_t>(row));
    return m_icons.IndexOf(m_listing.GetTypes().GetContentType(type));
}

void CShellListCtrl::ShowListingSortIndicator()
{
    int index = 0;
    // Ends without a bounds check because each value of EListColumn has its entry in the table.
    while (COLUMNS[index].column != m_listing.GetSortColumn())
        ++index;
    wxListCtrl::ShowSortIndicator(index, m_listing.GetSortOrder() == ESortOrder::Ascending);
}

void CShellListCtrl::OpenItem(long row)
{
    const size_t index = static_cast<size_t>(row);
    const wxString path = m_listing.GetPath(index);
    if (!m_listing.GetEntry(index).m_bFolder) {
        // Where the desktop knows no program, the reader may pick one, as
        // the Windows shell asked.
        if (!m_onOpenFile || !m_onOpenFile(path))
            COpenWithDialog::Run(this, path);
        return;
    }
    if (m_pRelatedTree)
        m_pRelatedTree->SelectPath(path);
    // Without a tree, or when the tree did not get to it, the list goes alone.
    if (m_listing.GetFolder() != path)
        DisplayFolder(path);
}

void CShellListCtrl::OpenItemWith(long row)
{
    COpenWithDialog::Run(this, m_listing.GetPath(static_cast<size_t>(row)));
}

void CShellListCtrl::ShowMenu(long row)
{
    // Nothing selected arrives here as -1 from the keyboard's search.
    if (row < 0 || row >= GetItemCount())
        return;
    wxMenu menu;
    menu.Append(ID_OPEN, OPEN);
    menu.Append(ID_OPEN_WITH, OPEN_WITH);
    // Waits for the choice and returns it instead of sending a command event; a dismissed menu
    // falls to the default case.
    switch (GetPopupMenuSelectionFromUser(menu)) {
    case ID_OPEN: OpenItem(row); break;
    case ID_OPEN_WITH: OpenItemWith(row); break;
    default: break;
    }
}

void CShellListCtrl::OnItemActivated(wxListEvent& event)
{
    OpenItem(event.GetIndex());
}

void CShellListCtrl::OnColumnClick(wxListEvent& event)
{
    // A click beside the last heading reports -1, which must not index the table.
    if (event.GetColumn() < 0)
        return;
    const EListColumn column = COLUMNS[event.GetColumn()].column;
    // Only a second click on a column sorted upwards turns it round: Size clicked three times from
    // a list sorted by name gives ascending, descending, ascending.
    const bool toggle = column == m_listing.GetSortColumn() && m_listing.GetSortOrder() == ESortOrder::Ascending;
    m_listing.Sort(column, toggle ? ESortOrder::Descending : ESortOrder::Ascending);
    // Rows now hold other items; a selection would point at the wrong one.
    if (GetItemCount() > 0)
        SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    ShowListingSortIndicator();
    Refresh();
}

void CShellListCtrl::OnItemRightClick(wxListEvent& event)
{
    ShowMenu(event.GetIndex());
}

void CShellListCtrl::OnContextMenu(wxContextMenuEvent& event)
{
    // The mouse's menu came with the right click on its item; this is the
    // keyboard's, for the selected item.
    if (event.GetPosition() == wxDefaultPosition)
        ShowMenu(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

} // namespace Quire::Viewer
