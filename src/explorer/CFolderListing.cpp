/*
 * Holds one folder's items and turns them into sorted rows and cell texts. Reading fills the rows
 * with what the directory told and sorts them; types, sizes and dates are fetched per row when a
 * text or a sort asks for them, and then kept in the row. Row numbers are positions in the sorted
 * vector, so a call to Read or Sort makes earlier ones stale.
 */
#include "explorer/CFolderListing.h"

#include "explorer/CFolderReader.h"
#include "explorer/CNameOrder.h"

#include "platform/CDesktopText.h"

#include <wx/datetime.h>

#include <algorithm>

namespace Quire::Viewer {

namespace {

template <typename T>
int CompareValues(T a, T b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

wxString SizeText(const CFolderEntry& entry)
{
    if (entry.m_bFolder || !entry.m_bDetails)
        return wxString();
    return CDesktopText::FormatSize(entry.m_nSize);
}

wxString DateText(const CFolderEntry& entry)
{
    if (!entry.m_bDetails)
        return wxString();
    return wxDateTime(static_cast<time_t>(entry.m_nModified)).Format(wxS("%Y-%m-%d %H:%M"));
}

} // namespace

void CFolderListing::Read(const wxString& folder)
{
    m_strFolder = folder;
    m_items.clear();
    // The -1 marks a type not yet asked for. The type table itself is not cleared, so types met in
    // earlier folders keep their numbers.
    for (CFolderEntry& entry : CFolderReader::Read(folder, CFolderReader::EContents::All))
        m_items.push_back({std::move(entry), -1, false});
    Sort(m_eSortColumn, m_eSortOrder);
}

void CFolderListing::Sort(EListColumn column, ESortOrder order)
{
    m_eSortColumn = column;
    m_eSortOrder = order;
    // The comparison reads stored values only, so they are filled in first; a type still at -1
    // would index outside the type table.
    for (size_t row = 0; row < m_items.size(); ++row) {
        if (column == EListColumn::Type)
            GetType(row);
        else if (column != EListColumn::Name)
            LookUpDetails(row);
    }
    const int direction = order == ESortOrder::Ascending ? 1 : -1;
    const auto compare = [&](const SItem& a, const SItem& b) {
        const CFolderEntry& x = a.m_entry;
        const CFolderEntry& y = b.m_entry;
        // Decided before the direction is applied, so folders stay on top in descending order too.
        if (x.m_bFolder != y.m_bFolder)
            return x.m_bFolder;
        int result = 0;
        switch (column) {
        case EListColumn::Name: break;
        case EListColumn::Size: result = CompareValues(x.m_nSize, y.m_nSize); break;
        case EListColumn::Type:
            result = CNameOrder::Compare(m_types.GetDescription(a.m_nType), m_types.GetDescription(b.m_nType));
            break;
        case EListColumn::Modified: result = CompareValues(x.m_nModified, y.m_nModified); break;
        }
        // The tie-break is turned round with the rest: of two files of 5 bytes, descending order
        // puts "b" before "a".
        if (!result)
            result = CNameOrder::Compare(x.m_strName, y.m_strName);
        return direction * result < 0;
    };
    std::sort(m_items.begin(), m_items.end(), compare);
}

wxString CFolderListing::GetPath(size_t row) const
{
    // The root already ends in a slash: "/" and "a" give "/a", while "/home" and "a" give
    // "/home/a".
    const wxString separator = m_strFolder.EndsWith(wxS("/")) ? wxString() : wxString(wxS("/"));
    return m_strFolder + separator + m_items[row].m_entry.m_strName;
}

int CFolderListing::GetType(size_t row)
{
    SItem& item = m_items[row];
    if (item.m_nType < 0)
        item.m_nType = m_types.TypeOf(item.m_entry.m_strName, item.m_entry.m_bFolder);
    return item.m_nType;
}

const CFolderEntry& CFolderListing::LookUpDetails(size_t row)
{
    SItem& item = m_items[row];
    if (!item.m_bLookedUp && !item.m_entry.m_bDetails)
        CFolderReader::ReadDetails(m_strFolder, item.m_entry);
    // Set even when the lookup failed, so an item that is gone is not looked for again at each
    // repaint.
    item.m_bLookedUp = true;
    return item.m_entry;
}

wxString CFolderListing::GetText(size_t row, EListColumn column)
{
    switch (column) {
    case EListColumn::Name: return m_items[row].m_entry.m_strName;
    case EListColumn::Size: return SizeText(LookUpDetails(row));
    case EListColumn::Type: return m_types.GetDescription(GetType(row));
    case EListColumn::Modified: return DateText(LookUpDetails(row));
    }
    return wxString();
}

} // namespace Quire::Viewer
