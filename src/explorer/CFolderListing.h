#pragma once

#include "explorer/CFileTypes.h"
#include "explorer/CFolderEntry.h"

#include <vector>

namespace Quire::Viewer {

enum class EListColumn { Name, Size, Type, Modified };
enum class ESortOrder { Ascending, Descending };

// The items of one folder as the explorer's list shows them: read once,
// sorted by a column with folders first, and told as the columns' texts.
// An item's size, date and type are looked up when first needed, so a
// folder of any length lists at once. Knows nothing of windows.
class CFolderListing {
public:
    // Reads the visible items of `folder` afresh and sorts them the current
    // way. A folder that cannot be read, or is gone, lists nothing.
    void Read(const wxString& folder);

    // Sorts by `column`; items equal in it follow their names. Sorting by
    // size, type or date looks up every item's first.
    void Sort(EListColumn column, ESortOrder order);
    EListColumn GetSortColumn() const { return m_eSortColumn; }
    ESortOrder GetSortOrder() const { return m_eSortOrder; }

    const wxString& GetFolder() const { return m_strFolder; }
    size_t GetCount() const { return m_items.size(); }
    // The item as known so far: its size and date may not be looked up yet.
    const CFolderEntry& GetEntry(size_t row) const { return m_items[row].m_entry; }
    wxString GetPath(size_t row) const;

    // The item's type, looked up the first time it is asked for.
    int GetType(size_t row);
    const CFileTypes& GetTypes() const { return m_types; }

    // The text of one cell: the name; the size in the desktop's units (none
    // for folders); the type's description; the local date and time of the
    // last change, as "2024-05-01 15:04". An item gone before its size and
    // date were looked up has neither.
    wxString GetText(size_t row, EListColumn column);

private:
    struct SItem {
        CFolderEntry m_entry;
        int m_nType = -1;
        bool m_bLookedUp = false;
    };

    const CFolderEntry& LookUpDetails(size_t row);

    wxString m_strFolder;
    std::vector<SItem> m_items;
    CFileTypes m_types;
    EListColumn m_eSortColumn = EListColumn::Name;
    ESortOrder m_eSortOrder = ESortOrder::Ascending;
};

} // namespace Quire::Viewer
