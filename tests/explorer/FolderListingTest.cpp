/*
 * Checks a folder listing against real files in a temporary folder: its order, its column texts,
 * its paths and what happens when the folder cannot be read. The fixture writes files whose sizes
 * and dates are set by hand, so that sorting by each column gives a different order. A test reads
 * the folder, perhaps sorts it, and then asks for texts by row. Since a sort moves rows, row
 * numbers are looked up by name where a certain file is meant.
 */
#include "SetModified.h"
#include "explorer/CFolderListing.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

using namespace Quire::Viewer;

namespace {

// A whole minute, so adding a few seconds leaves the displayed time at 15:04.
const time_t MAY_1_2024_1504_UTC = 1714575840;

std::vector<wxString> Names(CFolderListing& listing)
{
    std::vector<wxString> names;
    for (size_t row = 0; row < listing.GetCount(); ++row)
        names.push_back(listing.GetText(row, EListColumn::Name));
    return names;
}

// A missing name fails the test without stopping it, and the caller goes on with row 0.
size_t RowOf(CFolderListing& listing, const wxString& name)
{
    for (size_t row = 0; row < listing.GetCount(); ++row) {
        if (listing.GetEntry(row).m_strName == name)
            return row;
    }
    ADD_FAILURE() << "no row " << name;
    return 0;
}

// The dates of local time zones; the zones are given as rules, so no time
// zone data is needed.
class ScopedTimeZone {
public:
    // The member has set TZ by the time the body runs; tzset() then makes the C library take it
    // up.
    explicit ScopedTimeZone(const char* zone) : m_zone("TZ", std::string(zone)) { tzset(); }
    ~ScopedTimeZone() { tzset(); }

private:
    ScopedEnvironment m_zone;
};

// Two folders and five files of distinct sizes, dates and types.
class FolderListingTest : public testing::Test {
protected:
    FolderListingTest()
    {
        m_book.MakeFolder("docs/Beta");
        m_book.MakeFolder("docs/alpha");
        MakeFile("b.txt", 300, 2);
        MakeFile("A.pdf", 10, 3);
        MakeFile("c10.txt", 20, 1);
        MakeFile("c9.txt", 5000, 0);
        MakeFile("d.csv", 1, 4);
        // A hidden file, which the expected listings leave out.
        MakeFile(".profile", 7, 5);
        // Ten and twenty seconds keep the folders apart when sorted by date, though both show the
        // same minute.
        SetModified(m_book.Path("docs/Beta"), MAY_1_2024_1504_UTC + 10);
        SetModified(m_book.Path("docs/alpha"), MAY_1_2024_1504_UTC + 20);
    }

    void MakeFile(const std::string& name, size_t size, int minutes)
    {
        m_book.MakeFile("docs/" + name, std::string(size, 'x'));
        // The date is set after writing, because writing would set it to the present.
        SetModified(m_book.Path("docs/" + name), MAY_1_2024_1504_UTC + minutes * 60);
    }

    wxString Docs() const { return m_book.Path("docs"); }

    TempFolder m_book;
};

std::vector<wxString> Strings(std::initializer_list<const char*> texts)
{
    std::vector<wxString> result;
    for (const char* text : texts)
        result.push_back(wxString::FromUTF8(text));
    return result;
}

} // namespace

TEST_F(FolderListingTest, ListsByNameWithFoldersFirst)
{
    // No order is asked for, so this also fixes the default. Letter case is ignored (alpha before
    // Beta), and digits compare as numbers (c9 before c10).
    CFolderListing listing;
    listing.Read(Docs());
    EXPECT_EQ(listing.GetFolder(), Docs());
    EXPECT_EQ(listing.GetSortColumn(), EListColumn::Name);
    EXPECT_EQ(listing.GetSortOrder(), ESortOrder::Ascending);
    EXPECT_EQ(Names(listing), Strings({"alpha", "Beta", "A.pdf", "b.txt", "c9.txt", "c10.txt", "d.csv"}));
}

TEST_F(FolderListingTest, SortsByEachColumnBothWaysWithFoldersFirst)
{
    // Folders stay on top in both directions, but their order among themselves turns round. Where
    // a column does not tell two entries apart the name decides, and descending reverses that too:
    // the text files by type run c10, c9, b. By size the files are 1, 10, 20, 300 and 5000 bytes.
    const struct {
        EListColumn column;
        ESortOrder order;
        std::vector<wxString> names;
    } cases[] = {
        {EListColumn::Name, ESortOrder::Ascending,
         Strings({"alpha", "Beta", "A.pdf", "b.txt", "c9.txt", "c10.txt", "d.csv"})},
        {EListColumn::Name, ESortOrder::Descending,
         Strings({"Beta", "alpha", "d.csv", "c10.txt", "c9.txt", "b.txt", "A.pdf"})},
        {EListColumn::Size, ESortOrder::Ascending,
         Strings({"alpha", "Beta", "d.csv", "A.pdf", "c10.txt", "b.txt", "c9.txt"})},
        {EListColumn::Size, ESortOrder::Descending,
         Strings({"Beta", "alpha", "c9.txt", "b.txt", "c10.txt", "A.pdf", "d.csv"})},
        // "CSV document", "PDF document", then "plain text document" by name.
        {EListColumn::Type, ESortOrder::Ascending,
         Strings({"alpha", "Beta", "d.csv", "A.pdf", "b.txt", "c9.txt", "c10.txt"})},
        {EListColumn::Type, ESortOrder::Descending,
         Strings({"Beta", "alpha", "c10.txt", "c9.txt", "b.txt", "A.pdf", "d.csv"})},
        {EListColumn::Modified, ESortOrder::Ascending,
         Strings({"Beta", "alpha", "c9.txt", "c10.txt", "b.txt", "A.pdf", "d.csv"})},
        {EListColumn::Modified, ESortOrder::Descending,
         Strings({"alpha", "Beta", "d.csv", "A.pdf", "b.txt", "c10.txt", "c9.txt"})},
    };
    // The same listing is sorted again and again, so a result must not depend on the order before
    // it.
    CFolderListing listing;
    listing.Read(Docs());
    for (const auto& c : cases) {
        listing.Sort(c.column, c.order);
        EXPECT_EQ(listing.GetSortColumn(), c.column);
        EXPECT_EQ(listing.GetSortOrder(), c.order);
        EXPECT_EQ(Names(listing), c.names) << static_cast<int>(c.column) << " " << static_cast<int>(c.order);
    }
}

TEST_F(FolderListingTest, ReadingAgainKeepsTheOrder)
{
    CFolderListing listing;
    // Sorting before anything is read only records the order, which Read then has to apply.
    listing.Sort(EListColumn::Size, ESortOrder::Descending);
    listing.Read(Docs());
    EXPECT_EQ(Names(listing), Strings({"Beta", "alpha", "c9.txt", "b.txt", "c10.txt", "A.pdf", "d.csv"}));
}

TEST_F(FolderListingTest, ColumnTexts)
{
    m_book.MakeFile("docs/empty.txt", "");
    m_book.MakeFile("docs/one.txt", "x");
    m_book.MakeFile("docs/large.bin", std::string(1536, 'x'));
    SetModified(m_book.Path("docs/one.txt"), MAY_1_2024_1504_UTC);
    // The expected dates are in UTC, whatever zone the machine is in.
    const ScopedTimeZone utc("UTC0");
    // The desktop keeps a number and its unit together with a no-break space.
    const struct {
        // Units count in thousands: 5000 bytes show as 5.0 kB, where 1024 to the unit would give
        // 4.9. Folders have a type and a date but no size. Seconds are dropped, so alpha at
        // 15:04:20 shows 15:04.
        const char* name;
        EListColumn column;
        const char* text;
    } cases[] = {
        {"one.txt", EListColumn::Name, "one.txt"},
        {"empty.txt", EListColumn::Size, "0 bytes"},
        {"one.txt", EListColumn::Size, "1 byte"},
        {"c9.txt", EListColumn::Size, "5.0\u00a0kB"},
        {"large.bin", EListColumn::Size, "1.5\u00a0kB"},
        {"alpha", EListColumn::Size, ""},
        {"one.txt", EListColumn::Type, "plain text document"},
        {"A.pdf", EListColumn::Type, "PDF document"},
        {"alpha", EListColumn::Type, "folder"},
        {"one.txt", EListColumn::Modified, "2024-05-01 15:04"},
        {"c10.txt", EListColumn::Modified, "2024-05-01 15:05"},
        {"alpha", EListColumn::Modified, "2024-05-01 15:04"},
    };
    CFolderListing listing;
    listing.Read(Docs());
    for (const auto& c : cases) {
        const size_t row = RowOf(listing, c.name);
        EXPECT_EQ(listing.GetText(row, c.column), wxString::FromUTF8(c.text))
            << c.name << " " << static_cast<int>(c.column);
    }
}

TEST_F(FolderListingTest, DatesAreLocalTime)
{
    // The sign in a TZ rule is reversed: KST-9 is nine hours ahead of UTC, so 15:04 becomes 00:04
    // on the next day.
    const ScopedTimeZone seoul("KST-9");
    CFolderListing listing;
    listing.Read(Docs());
    EXPECT_EQ(listing.GetText(RowOf(listing, wxS("c9.txt")), EListColumn::Modified), wxS("2024-05-02 00:04"));
}

TEST_F(FolderListingTest, PathsJoinTheFolderAndTheName)
{
    CFolderListing listing;
    listing.Read(Docs());
    EXPECT_EQ(listing.GetPath(RowOf(listing, wxS("b.txt"))), Docs() + wxS("/b.txt"));
    // The root already ends in a slash, and joining must not add a second one.
    listing.Read(wxS("/"));
    // Stops the test here if the listing is empty, as row 0 is used next.
    ASSERT_GT(listing.GetCount(), 0u);
    EXPECT_EQ(listing.GetPath(0), wxS("/") + listing.GetEntry(0).m_strName);
}

TEST_F(FolderListingTest, AFolderThatCannotBeReadListsNothing)
{
    CFolderListing listing;
    listing.Read(Docs());
    // A failed read drops the rows of the folder before it, but still takes on the new path.
    listing.Read(m_book.Path("missing"));
    EXPECT_EQ(listing.GetCount(), 0u);
    EXPECT_EQ(listing.GetFolder(), m_book.Path("missing"));
    // A path that leads to a file is no folder and lists nothing either.
    listing.Read(m_book.Path("docs/b.txt"));
    EXPECT_EQ(listing.GetCount(), 0u);
}

TEST_F(FolderListingTest, AFolderThatDisappearsWhileShown)
{
    const ScopedTimeZone utc("UTC0");
    CFolderListing listing;
    listing.Read(Docs());
    const size_t seen = RowOf(listing, wxS("b.txt"));
    // This lookup is what makes the size of b.txt known before the folder goes.
    EXPECT_EQ(listing.GetText(seen, EListColumn::Size), wxS("300 bytes"));

    std::filesystem::remove_all(std::filesystem::u8path(Docs().utf8_string()));

    // What was shown stays; what was not yet looked up has no size or date.
    EXPECT_EQ(listing.GetText(seen, EListColumn::Size), wxS("300 bytes"));
    // The date was not asked for before the removal, so it must have been fetched together with
    // the size.
    EXPECT_EQ(listing.GetText(seen, EListColumn::Modified), wxS("2024-05-01 15:06"));
    const size_t unseen = RowOf(listing, wxS("c9.txt"));
    EXPECT_EQ(listing.GetText(unseen, EListColumn::Name), wxS("c9.txt"));
    EXPECT_EQ(listing.GetText(unseen, EListColumn::Size), wxString());
    EXPECT_EQ(listing.GetText(unseen, EListColumn::Modified), wxString());
    // The type comes from the name and needs no file.
    EXPECT_EQ(listing.GetText(unseen, EListColumn::Type), wxS("plain text document"));

    // Sorting reads the disk for sizes and dates, and finds nothing.
    for (EListColumn column : {EListColumn::Name, EListColumn::Size, EListColumn::Type, EListColumn::Modified}) {
        // Failed lookups must not cost any rows, so the two folders and five files remain after
        // each sort.
        listing.Sort(column, ESortOrder::Descending);
        EXPECT_EQ(listing.GetCount(), 7u);
    }
    listing.Sort(EListColumn::Size, ESortOrder::Descending);
    // Only b.txt still has a size, 300, so it leads the files. The rest tie without one and fall
    // back to descending names.
    EXPECT_EQ(Names(listing), Strings({"Beta", "alpha", "b.txt", "d.csv", "c10.txt", "c9.txt", "A.pdf"}));

    // Only reading again notices that the folder is gone.
    listing.Read(Docs());
    EXPECT_EQ(listing.GetCount(), 0u);
}
